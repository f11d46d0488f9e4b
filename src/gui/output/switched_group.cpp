/*
 * Places a checkbox by hand in the title line of a group box and widens the size hints so that the
 * title and the switch fit side by side.
 */
#include "gui/output/switched_group.h"

#include <QCheckBox>
#include <QResizeEvent>
#include <algorithm>

#include "gui/output/output_page_style.h"
#include "gui/widgets/control_id.h"

namespace dsptune {
namespace {

constexpr int kTitleInset = 8;  // the style sheet's title offset
constexpr int kTitleGap = 24;   // between the title and the switch
constexpr int kRightInset = 8;

}  // namespace

CSwitchedGroup::CSwitchedGroup(int switchId, QWidget* parent)
    : QGroupBox(parent), switch_(TagControl(new QCheckBox(this), switchId)) {
    // The switch's own background covers the frame line it sits on.
    switch_->setStyleSheet(
        QStringLiteral("QCheckBox { background: %1; padding: 0 3px; }").arg(output_page::kBackground.name()));
}

// A title of 100 pixels and a switch of 60 need 8 + 100 + 24 + 60 + 8 = 200 pixels.
int CSwitchedGroup::TitleLineWidth() const {
    return kTitleInset + fontMetrics().horizontalAdvance(title()) + kTitleGap + switch_->sizeHint().width() +
           kRightInset;
}

QSize CSwitchedGroup::minimumSizeHint() const {
    const QSize hint = QGroupBox::minimumSizeHint();
    return {std::max(hint.width(), TitleLineWidth()), hint.height()};
}

QSize CSwitchedGroup::sizeHint() const {
    const QSize hint = QGroupBox::sizeHint();
    return {std::max(hint.width(), TitleLineWidth()), hint.height()};
}

void CSwitchedGroup::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    const QSize size = switch_->sizeHint();
    // The constructor gives the switch to no layout, so each resize places it again, with its
    // right edge 8 pixels inside the group's and its top on the title line.
    switch_->setGeometry(width() - kRightInset - size.width(), 0, size.width(), size.height());
}

}  // namespace dsptune
