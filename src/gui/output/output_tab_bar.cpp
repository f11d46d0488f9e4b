/*
 * Builds the tab row and turns clicks into page requests. Each visible button joins the group
 * under its tab number, which also indexes buttons_, so a click's group id is passed on unchanged
 * as tabClicked. ForwardTabClicks maps that number to an editor.
 */
#include "gui/output/output_tab_bar.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>

#include "gui/shared/editor_page.h"
#include "gui/widgets/control_id.h"

namespace dsptune {

COutputTabBar::COutputTabBar(QWidget* parent) : QWidget(parent), group_(new QButtonGroup(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    const auto add = [&](int tab, int id) {
        auto* b = TagControl(new QPushButton(this), id);
        b->setCheckable(true);
        // Focus comes by the Tab key only, so clicking a tab does not move it.
        b->setFocusPolicy(Qt::TabFocus);
        group_->addButton(b, tab);
        buttons_[size_t(tab)] = b;
        row->addWidget(b);
    };
    for (int ch = 0; ch < kChannelCount; ++ch) add(ch, kChannelIds[size_t(ch)]);
    add(kLocation, kLocationId);
    add(kRecord, kRecordId);
    // Comp has no page of its own: created like the others, never shown.
    auto* comp = TagControl(new QPushButton(this), kCompId);
    // Comp stays out of the group and of buttons_, so it has no tab number and button() cannot
    // return it.
    comp->hide();
    row->addStretch(1);
    // idClicked fires on clicks, not on setChecked, so setCurrent moves the highlight without
    // requesting a page.
    connect(group_, &QButtonGroup::idClicked, this, &COutputTabBar::tabClicked);
    setCurrent(0);
}

void COutputTabBar::setCurrent(int tab) {
    if (tab < 0 || tab > kRecord) return;
    current_ = tab;
    buttons_[size_t(tab)]->setChecked(true);
}

QPushButton* COutputTabBar::button(int tab) const {
    return tab >= 0 && tab <= kRecord ? buttons_[size_t(tab)] : nullptr;
}

// With page as the context object, the connection ends when the page is destroyed. For a channel
// tab the tab number doubles as the channel argument.
void ForwardTabClicks(COutputTabBar& tabs, CEditorPage& page) {
    QObject::connect(&tabs, &COutputTabBar::tabClicked, &page, [&page](int tab) {
        if (tab == COutputTabBar::kLocation)
            emit page.editorRequested(kEditorSpeakers, 0);
        else if (tab == COutputTabBar::kRecord)
            emit page.editorRequested(kEditorRecord, 0);
        else
            emit page.editorRequested(kEditorOutput, tab);
    });
}

}  // namespace dsptune
