/*
 * Creates the three controls of a slider row, puts them in a grid and hands back pointers to them.
 * The parent widget owns the controls, so the returned struct can be copied freely.
 */
#include "gui/output/slider_row.h"

#include <QGridLayout>
#include <QLabel>

#include "gui/widgets/bmp_slider.h"
#include "gui/widgets/control_id.h"

namespace dsptune {
namespace {

constexpr int kSliderMinimumWidth = 90;
constexpr int kSliderHeight = 26;
constexpr int kValuePadding = 6;

}  // namespace

void SliderRow::SetEnabled(bool enabled) const {
    // Only the caption may be null; the slider and value are used unchecked.
    if (caption) caption->setEnabled(enabled);
    slider->setEnabled(enabled);
    value->setEnabled(enabled);
}

SliderRow AddSliderRow(QGridLayout& grid, int row, QWidget* parent, const SliderRowShape& shape) {
    SliderRow controls;
    controls.caption = new QLabel(parent);
    if (shape.captionId) TagControl(controls.caption, shape.captionId);
    controls.slider = new CXBmpSlider(shape.sliderId, Qt::Horizontal, parent);
    controls.slider->SetRange(shape.minimum, shape.maximum);
    controls.slider->setMinimumWidth(kSliderMinimumWidth);
    controls.slider->setFixedHeight(kSliderHeight);
    controls.value = TagControl(new QLabel(parent), shape.valueId);
    controls.value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const QFontMetrics metrics(controls.value->font());
    // Reserving room for the widest text keeps the slider from changing width as the value
    // changes.
    controls.value->setMinimumWidth(metrics.horizontalAdvance(QString::fromUtf8(shape.widestValue)) +
                                    kValuePadding);
    grid.addWidget(controls.caption, row, 0);
    // The slider gets the spare width only if the caller gives column 1 the stretch, as
    // CMixControls does. The caption and value texts are also left for the caller to set.
    grid.addWidget(controls.slider, row, 1);
    grid.addWidget(controls.value, row, 2);
    return controls;
}

}  // namespace dsptune
