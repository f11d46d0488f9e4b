/*
 * Chooses which grid line labels can be shown around the room diagram without crowding. Lines are
 * sorted by importance, each label's rectangle is computed from the room mapping, and it is kept
 * only if it stays clear of those already kept.
 */
#include "gui/output/ss_volume_labels.h"

#include <algorithm>
#include <cmath>

namespace dsptune {

namespace {

constexpr double kLabelGap = 4;  // the least space between two labels

QRectF LabelRect(const RoomMapping& mapping, const GridLine& line, const QFontMetricsF& metrics) {
    const QRectF room = mapping.Room();
    const double width = metrics.horizontalAdvance(line.label);
    const double height = metrics.height();
    if (line.vertical) {
        // A vertical line's label is centred on the line, below the room; a horizontal line's
        // label sits just inside the room's left edge.
        const double x = mapping.ToPixel({line.metres, 0}).x();
        return {x - width / 2, room.bottom() + 4, width, height};
    }
    const double y = mapping.ToPixel({0, line.metres}).y();
    const double top = line.wall && line.metres > 0 ? y + 3 : y - 2 - height;
    return {room.left() + 5, top, width, height};
}

// Walls first, then the centre lines, then outward.
bool LabelledBefore(const GridLine& a, const GridLine& b) {
    if (a.wall != b.wall) return a.wall;
    return std::abs(a.metres) < std::abs(b.metres);
}

}  // namespace

std::vector<GridLabel> LayOutGridLabels(const RoomMapping& mapping, const std::vector<GridLine>& lines,
                                        const QFontMetricsF& metrics) {
    std::vector<GridLine> ordered = lines;
    // Stable sorting keeps the input order for ties, such as lines at -1 and 1 metres.
    std::stable_sort(ordered.begin(), ordered.end(), LabelledBefore);
    std::vector<GridLabel> placed;
    for (const GridLine& line : ordered) {
        const QRectF rect = LabelRect(mapping, line, metrics);
        // Only the candidate is padded, so the gap counts once: beside a label ending at x = 50,
        // one starting at 53 is dropped and one at 54 fits.
        const QRectF padded = rect.adjusted(-kLabelGap, -kLabelGap / 2, kLabelGap, kLabelGap / 2);
        const bool free = std::none_of(placed.begin(), placed.end(),
                                       [&](const GridLabel& label) { return label.rect.intersects(padded); });
        // A dropped label takes no space, so it cannot block later ones. The result is in order of
        // importance, not of the input.
        if (free) placed.push_back({rect, line.label});
    }
    return placed;
}

}  // namespace dsptune
