#pragma once
// Lays the groups of an output page side by side from their measured widths: each takes its size
// hint, the stretching ones share what is left of the row or give up width down to their minimum
// when the row is narrower than the hints.
#include <span>

class QWidget;

namespace dsptune {

struct RowGroup {
    QWidget* widget;
    bool stretches;
};

// Places the groups from (left, top) across width with the pages' gap between them; all take the
// tallest size hint. Returns that height.
int PlaceGroupRow(std::span<const RowGroup> groups, int left, int top, int width);

}  // namespace dsptune
