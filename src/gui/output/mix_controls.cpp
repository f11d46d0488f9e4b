/*
 * Builds a group box of level sliders from a table of rows and keeps each slider and its percent
 * text in step. A user's move updates the text and is then passed on with the row index, while
 * SetValue sets both from outside.
 */
#include "gui/output/mix_controls.h"

#include <QGridLayout>
#include <QLabel>

#include "core/output/channel_settings.h"
#include "gui/widgets/bmp_slider.h"

namespace dsptune {

CMixControls::CMixControls(std::span<const Row> rows, const TextPair& title, QWidget* parent)
    : QGroupBox(parent), title_(title) {
    auto* grid = new QGridLayout(this);
    grid->setColumnStretch(1, 1);
    grid->setVerticalSpacing(kRowSpacing);
    for (const Row& row : rows) {
        const int index = int(rows_.size());
        const SliderRow controls = AddSliderRow(
            *grid, index, this, {row.captionId, row.sliderId, row.valueId, 0, kMixLevelMax, "100%"});
        // The handler captures the index, since a reference into rows_ would dangle once a later
        // push_back reallocates the vector.
        connect(controls.slider, &CXBmpSlider::moved, this, [this, index](int position) {
            rows_[size_t(index)].controls.value->setText(QString::asprintf("%d%%", position));
            emit moved(index, position);
        });
        rows_.push_back({row, controls});
    }
    // The empty row below the last takes the spare height, so the sliders stay together at the
    // top.
    grid->setRowStretch(int(rows_.size()), 1);
    Retranslate();
}

void CMixControls::SetValue(int row, int percent) {
    const SliderRow& controls = rows_[size_t(row)].controls;
    controls.slider->SetPos(percent);
    controls.value->setText(QString::asprintf("%d%%", percent));
}

// The page applies its language table afterwards, over these code captions.
void CMixControls::Retranslate() {
    setTitle(Tr(title_));
    for (const Shown& shown : rows_) shown.controls.caption->setText(Tr(shown.row.caption));
}

}  // namespace dsptune
