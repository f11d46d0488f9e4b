#include "gui/eq/eq_panel_spline.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace dsptune {

namespace {

// Calls segment(p0, c1, c2, p1) for the segments P[i] -> P[i+1], i in 0..count-1, every point
// (neighbours included) taken through at(i).
template <typename At, typename Segment>
void ForEachSegment(ptrdiff_t count, double tension, At at, Segment segment) {
    const double k = tension / 3.0;
    for (ptrdiff_t i = 0; i < count; ++i) {
        const QPointF p0 = at(i), p1 = at(i + 1);
        segment(p0, p0 + k * (p1 - at(i - 1)), p1 - k * (at(i + 2) - p0), p1);
    }
}

template <typename Segment>
void ForEachOpenSegment(std::span<const QPointF> points, double tension, Segment segment) {
    const ptrdiff_t last = ptrdiff_t(points.size()) - 1;
    ForEachSegment(
        last, tension, [&](ptrdiff_t i) { return points[size_t(std::clamp<ptrdiff_t>(i, 0, last))]; },
        segment);
}

// Distance of p from the line through a and b.
double DistanceFromLine(QPointF p, QPointF a, QPointF b) {
    const QPointF d = b - a;
    const double length = std::hypot(d.x(), d.y());
    const QPointF r = p - a;
    if (length == 0) return std::hypot(r.x(), r.y());
    return std::fabs(d.x() * r.y() - d.y() * r.x()) / length;
}

QPointF CubicAt(QPointF p0, QPointF c1, QPointF c2, QPointF p1, double t) {
    const double u = 1 - t;
    return u * u * u * p0 + 3 * u * u * t * c1 + 3 * u * t * t * c2 + t * t * t * p1;
}

// Calls to(point) for the points after p0 of a flattening of the cubic that stays within a tenth of a
// pixel of it. A cubic strays from its chord by at most 3/4 of its control points' distance from the
// chord; n pieces cut that by about n squared.
template <typename To>
void FlattenCubic(QPointF p0, QPointF c1, QPointF c2, QPointF p1, To to) {
    const double stray = 0.75 * std::max(DistanceFromLine(c1, p0, p1), DistanceFromLine(c2, p0, p1));
    const int pieces = std::clamp(int(std::ceil(std::sqrt(stray / 0.1))), 1, 32);
    for (int n = 1; n < pieces; ++n) to(CubicAt(p0, c1, c2, p1, double(n) / pieces));
    to(p1);
}

}  // namespace

QPainterPath CardinalSpline(std::span<const QPointF> points, double tension) {
    QPainterPath path;
    if (points.empty()) return path;
    path.reserve(int(points.size()));
    path.moveTo(points.front());
    ForEachOpenSegment(points, tension,
                       [&](QPointF, QPointF c1, QPointF c2, QPointF p1) { path.cubicTo(c1, c2, p1); });
    return path;
}

void CardinalSplineLines(std::span<const QPointF> points, double tension, std::vector<QLineF>& lines) {
    lines.clear();
    if (points.size() < 2) return;
    ForEachOpenSegment(points, tension, [&](QPointF p0, QPointF c1, QPointF c2, QPointF p1) {
        QPointF from = p0;
        FlattenCubic(p0, c1, c2, p1, [&](QPointF to) {
            lines.emplace_back(from, to);
            from = to;
        });
    });
}

QPolygonF ClosedCardinalSpline(std::span<const QPointF> points, double tension) {
    QPolygonF polygon;
    if (points.empty()) return polygon;
    const ptrdiff_t n = ptrdiff_t(points.size());
    polygon.reserve(2 * n);
    polygon.append(points.front());
    ForEachSegment(
        n, tension, [&](ptrdiff_t i) { return points[size_t((i + n) % n)]; },
        [&](QPointF p0, QPointF c1, QPointF c2, QPointF p1) {
            FlattenCubic(p0, c1, c2, p1, [&](QPointF to) { polygon.append(to); });
        });
    return polygon;
}

}  // namespace dsptune
