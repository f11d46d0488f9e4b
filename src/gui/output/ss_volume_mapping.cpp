/*
 * Converts between room metres and diagram pixels with one linear scale per axis, and builds the
 * labelled lines of the metre grid.
 */
#include "gui/output/ss_volume_mapping.h"

#include <algorithm>
#include <cmath>

namespace dsptune {

// A client area under 60 pixels wide or high gives a room of size 0, not a negative one;
// std::clamp in ToMetres needs its lower bound not to exceed the upper.
RoomMapping::RoomMapping(QSize client, int width, int length)
    : room_(kMargin, kMargin, std::max(0, client.width() - 2 * kMargin),
            std::max(0, client.height() - 2 * kMargin)),
      width_(std::max(1, width)),
      length_(std::max(1, length)) {}

// With 400 pixels for 4 metres, x = 1 lands at 30 + 100 * (2 + 1) = 330. y is subtracted because
// pixels grow downward.
QPointF RoomMapping::ToPixel(QPointF metres) const {
    return {room_.left() + room_.width() / width_ * (width_ / 2.0 + metres.x()),
            room_.top() + room_.height() / length_ * (length_ / 2.0 - metres.y())};
}

QPointF RoomMapping::ToMetres(QPointF pixel) const {
    const double x = std::clamp(pixel.x(), room_.left(), room_.right());
    const double y = std::clamp(pixel.y(), room_.top(), room_.bottom());
    // A room of 0 pixels would lead to a division by zero; with scale 1 the result is the left or
    // front wall.
    const double perMetreX = room_.width() > 0 ? room_.width() / width_ : 1;
    const double perMetreY = room_.height() > 0 ? room_.height() / length_ : 1;
    return {(x - room_.left()) / perMetreX - width_ / 2.0, length_ / 2.0 - (y - room_.top()) / perMetreY};
}

namespace {

QString WallLabel(double metres) {
    const bool whole = metres == std::floor(metres);
    const char* format = metres > 0 ? (whole ? "+%.0fm" : "+%.1fm") : (whole ? "-%.0fm" : "-%.1fm");
    return QString::asprintf(format, std::abs(metres));
}

QString InnerLabel(int metres) {
    if (metres == 0) return QStringLiteral("0");
    return metres > 0 ? QString::asprintf("+%dm", metres) : QString::asprintf("-%dm", -metres);
}

void AddAxis(std::vector<GridLine>& lines, bool vertical, int size) {
    const double half = size / 2.0;
    // Size 5 has half 2.5 and inner 2, so lines run from -2 to 2; size 4 has half 2 and inner 1,
    // so no inner line falls on a wall.
    const int inner = int(std::ceil(half)) - 1;  // whole metres strictly inside the walls
    lines.push_back({vertical, -half, true, WallLabel(-half)});
    for (int metres = -inner; metres <= inner; ++metres)
        lines.push_back({vertical, double(metres), false, InnerLabel(metres)});
    lines.push_back({vertical, half, true, WallLabel(half)});
}

}  // namespace

std::vector<GridLine> RoomGridLines(int width, int length) {
    std::vector<GridLine> lines;
    AddAxis(lines, true, std::max(1, width));
    AddAxis(lines, false, std::max(1, length));
    return lines;
}

}  // namespace dsptune
