/*
 * Builds the dialog from tables of groups, check boxes, sliders and separators, whose rows carry
 * the functions that read and write the session. A click or a slider move goes straight to the
 * row's write function, and refresh() goes the other way, from the session to the controls. The
 * constructor creates all controls first, then fits the value widths, and then calls retranslate()
 * and refresh() to fill in texts and values. Both of these can be called again at any time, as
 * they only walk the lists built by the constructor.
 */
#include "gui/output/cloudness_dlg.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/state/session.h"
#include "gui/output/cloudness_dlg_controls.h"
#include "gui/shared/language.h"
#include "gui/widgets/bmp_slider.h"
#include "gui/widgets/control_id.h"

namespace dsptune {
namespace {

constexpr TextPair kTitle{"特色功能", "Features"};
constexpr int kColumns = 2;
constexpr int kSliderMinimumWidth = 150;
constexpr int kSliderHeight = 26;
constexpr int kBlockColumns = 4;   // caption, slider, value and the gap before the next block
constexpr int kBlockSpacing = 18;  // the gap's width

// The row's format is a printf format for a double, so callers must pass the value as a double
// even where it is whole.
QString ValueText(const FeatureSlider& row, double value) {
    return QString::asprintf(row.format, value);
}

}  // namespace

CCloudnessDlg::CCloudnessDlg(Session& session, QWidget* parent) : QDialog(parent), session_(session) {
    setWindowTitle(Tr(kTitle));
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(240, 250, 255));
    setPalette(background);

    auto* columns = new QHBoxLayout(this);
    columns->setSizeConstraint(QLayout::SetFixedSize);  // the size the captions of the language need
    QVBoxLayout* column[kColumns];
    for (QVBoxLayout*& c : column) {
        c = new QVBoxLayout;
        columns->addLayout(c);
    }
    for (const FeatureGroup& group : FeatureGroups()) {
        auto* box = TagControl(new QGroupBox(this), group.id);
        // Kept in the order of FeatureGroups(), since retranslate() matches boxes and titles by
        // index.
        groups_.push_back(box);
        auto* grid = new QGridLayout(box);
        column[group.column]->addWidget(box);
        // Check boxes come before sliders because createSlider() looks among them for one that
        // serves as its caption.
        for (const FeatureCheck& check : FeatureChecks())
            if (check.group == group.id) createCheck(check, grid);
        for (const FeatureSlider& slider : FeatureSliders())
            if (slider.group == group.id) createSlider(slider, grid);
        for (const FeatureSeparator& separator : FeatureSeparators())
            if (separator.group == group.id) addSeparator(separator.row, grid);
        // retranslate() sets the text of this label, so the group table has to contain
        // kSubDecayGroup.
        if (group.id == kSubDecayGroup) {
            subDecayText_ = TagControl(new QLabel(box), kSubDecayText);
            subDecayText_->setWordWrap(true);
            // As wide as the sliders above make the group; the text wraps to it.
            subDecayText_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            grid->addWidget(subDecayText_, kSubDecayTextRow, 0, 1, 3);
        }
        // rowCount() is the index just past the last row used, so the stretch goes to an empty
        // row.
        grid->setRowStretch(grid->rowCount(), 1);  // the rows stay at the top of a taller group
    }
    // The last group of each column reaches down to the bottom of the longer column.
    for (QVBoxLayout* c : column) c->setStretch(c->count() - 1, 1);
    fitValueWidths();

    connect(&LanguageNotifier::Instance(), &LanguageNotifier::languageChanged, this,
            &CCloudnessDlg::retranslate);
    retranslate();
    refresh();
}

void CCloudnessDlg::createCheck(const FeatureCheck& row, QGridLayout* groupLayout) {
    auto* box = TagControl(new QCheckBox(groupLayout->parentWidget()), row.id);
    groupLayout->addWidget(box, row.row, row.column, 1, row.span);
    // The row's address is kept here and in the click handler, so the table entries must outlive
    // the dialog.
    checks_.push_back({&row, box});
    // clicked is not emitted by setChecked(), so refresh() does not write the state back to the
    // session.
    connect(box, &QCheckBox::clicked, this, [this, &row](bool checked) { row.write(session_, checked); });
}

void CCloudnessDlg::createSlider(const FeatureSlider& row, QGridLayout* groupLayout) {
    QWidget* group = groupLayout->parentWidget();
    QWidget* caption = findCaption(row.caption);
    // A check box found as caption already has its own cell from createCheck(); only a new label
    // is placed here.
    if (!caption) {
        caption = TagControl(new QLabel(group), row.caption);
        groupLayout->addWidget(caption, row.row, kBlockColumns * row.block);
    }
    auto* slider = new CXBmpSlider(row.id, Qt::Horizontal, group);
    slider->SetRange(row.minimum, row.maximum);
    slider->setMinimumSize(kSliderMinimumWidth, kSliderHeight);
    auto* value = TagControl(new QLabel(group), row.value);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Block 0 uses columns 0 to 2. Block 1 has its caption in 4, its slider in 5 and its value in
    // 6, with column 3 as the gap.
    const int column = kBlockColumns * row.block;
    groupLayout->addWidget(slider, row.row, column + 1);
    groupLayout->addWidget(value, row.row, column + 2);
    groupLayout->setColumnStretch(column + 1, 1);
    if (row.block > 0) groupLayout->setColumnMinimumWidth(column - 1, kBlockSpacing);
    sliders_.push_back({&row, slider, caption, value});
    const SliderControls& controls = sliders_.back();
    // The handler captures a copy of the controls. A reference into sliders_ would dangle once a
    // later push_back() moved the vector's elements.
    connect(slider, &CXBmpSlider::moved, this,
            [this, controls](int position) { moveSlider(controls, position); });
}

void CCloudnessDlg::addSeparator(int row, QGridLayout* groupLayout) {
    auto* line = new QFrame(groupLayout->parentWidget());
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    // The line spans the columns the grid has at this moment, so separators must be added after
    // the group's check boxes and sliders.
    groupLayout->addWidget(line, row, 0, 1, groupLayout->columnCount());
}

QWidget* CCloudnessDlg::findCaption(int ctrlId) const {
    for (const CheckControls& check : checks_)
        if (check.row->id == ctrlId) return check.box;
    return nullptr;
}

void CCloudnessDlg::fitValueWidths() {
    for (const SliderControls& controls : sliders_) {
        const FeatureSlider& row = *controls.row;
        const QFontMetrics metrics(controls.value->font());
        // Only the texts at the two ends of the range are measured. A range of -120 to 120 with
        // scale 10 would measure -12 and 12.
        int width = 0;
        for (int end : {row.minimum, row.maximum})
            width = std::max(width, metrics.horizontalAdvance(ValueText(row, double(end) / row.scale)));
        controls.value->setMinimumWidth(width);
    }
}

void CCloudnessDlg::moveSlider(const SliderControls& controls, int position) {
    const FeatureSlider& row = *controls.row;
    // The write function gets the raw slider position; dividing by the scale is for the text
    // alone.
    row.write(session_, position);
    controls.value->setText(ValueText(row, double(position) / row.scale));
}

void CCloudnessDlg::refresh() {
    for (const CheckControls& check : checks_) check.box->setChecked(check.row->read(session_));
    for (const SliderControls& controls : sliders_) {
        const FeatureSlider& row = *controls.row;
        const double value = row.read(session_);
        // Truncation drops what the slider cannot show: 2.57 at scale 10 becomes position 25. The
        // clamp keeps a stored value outside the range at the slider's end.
        controls.slider->SetPos(std::clamp(int(std::trunc(value * row.scale)), row.minimum, row.maximum));
        // The text comes from the session's value, not from the slider position, so it can be
        // finer than the slider's step. Without fractionalText, 2.57 is shown as 2.
        controls.value->setText(ValueText(row, row.fractionalText ? value : std::trunc(value)));
    }
}

void CCloudnessDlg::retranslate() {
    setWindowTitle(Tr(kTitle));
    for (size_t g = 0; g < groups_.size(); ++g) groups_[g]->setTitle(Tr(FeatureGroups()[g].title));
    for (const CheckControls& check : checks_) check.box->setText(Tr(check.row->text));
    // The cast is null where a check box is the caption; its text was set from its own row in the
    // loop above.
    for (const SliderControls& controls : sliders_)
        if (auto* label = qobject_cast<QLabel*>(controls.caption))
            label->setText(Tr(controls.row->captionText));
    subDecayText_->setText(Tr(kSubDecayExplanation));
    // Applied last so that the table's texts replace the ones set above; in the reverse order the
    // built-in texts would win.
    apply_language_table(this, kDialogId);
}

}  // namespace dsptune
