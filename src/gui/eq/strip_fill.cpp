/*
 * Cuts a polygon into vertical strips and fills them one by one. Each strip comes from two
 * clipping passes, one for each side.
 */
#include "gui/eq/strip_fill.h"

#include <cmath>

namespace dsptune {

namespace {

// One Sutherland-Hodgman pass: keeps the side of the vertical line x = edge where inside(x) holds.
template <typename Inside>
QPolygonF ClipAgainstLine(const QPolygonF& polygon, double edge, Inside inside) {
    QPolygonF out;
    if (polygon.isEmpty()) return out;
    out.reserve(polygon.size() + 4);
    // Starting from the last vertex includes the closing edge.
    QPointF previous = polygon.back();
    for (const QPointF& current : polygon) {
        const bool currentIn = inside(current.x()), previousIn = inside(previous.x());
        if (currentIn != previousIn) {
            // The two ends lie on different sides, so the divisor is never zero. From (0, 0) to
            // (10, 20) with edge 4, t is 0.4 and y is 8.
            const double t = (edge - previous.x()) / (current.x() - previous.x());
            out.append({edge, previous.y() + t * (current.y() - previous.y())});
        }
        if (currentIn) out.append(current);
        previous = current;
    }
    return out;
}

}  // namespace

// A concave outline can leave separate pieces joined along the cut line; those joins enclose no
// area.
QPolygonF ClipPolygonToColumns(const QPolygonF& polygon, double left, double right) {
    const QPolygonF leftClipped = ClipAgainstLine(polygon, left, [&](double x) { return x >= left; });
    return ClipAgainstLine(leftClipped, right, [&](double x) { return x <= right; });
}

void FillPolygonInStrips(QPainter& painter, const QPolygonF& polygon, int stripWidth) {
    if (polygon.isEmpty()) return;
    const QRectF bounds = polygon.boundingRect();
    // Bounds of 3.4 to 67.2 give 3 and 68, so with a whole stripWidth, which must be positive,
    // every cut falls on a pixel column.
    const double first = std::floor(bounds.left()), last = std::ceil(bounds.right());
    painter.save();
    painter.setPen(Qt::NoPen);
    for (double left = first; left < last; left += stripWidth) {
        const QPolygonF strip = ClipPolygonToColumns(polygon, left, left + stripWidth);
        if (strip.size() >= 3) painter.drawPolygon(strip);
    }
    painter.restore();
}

}  // namespace dsptune
