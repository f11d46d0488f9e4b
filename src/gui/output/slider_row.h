#pragma once
// One row of the output pages' slider groups: a caption, a horizontal bitmap slider that takes the
// spare width, and the value text, kept wide enough for the widest text the value can show.
#include <QString>

class QGridLayout;
class QLabel;
class QWidget;

namespace dsptune {

class CXBmpSlider;

// Vertical spacing between the rows of a slider group.
inline constexpr int kRowSpacing = 2;

struct SliderRow {
    QLabel* caption = nullptr;  // null for a row without a caption
    CXBmpSlider* slider = nullptr;
    QLabel* value = nullptr;

    void SetEnabled(bool enabled) const;
};

struct SliderRowShape {
    int captionId;  // 0: no caption control id (a caption of the page's own)
    int sliderId;
    int valueId;
    int minimum, maximum;
    const char* widestValue;  // e.g. "100%", "-60dB"
};

// Adds the row's controls as children of parent at grid row `row` (columns 0..2).
SliderRow AddSliderRow(QGridLayout& grid, int row, QWidget* parent, const SliderRowShape& shape);

}  // namespace dsptune
