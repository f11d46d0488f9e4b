#pragma once
// Cardinal splines as cubic Bezier segments: the segment from P[i] to P[i+1] gets the control points
// P[i] + t/3 (P[i+1] - P[i-1]) and P[i+1] - t/3 (P[i+2] - P[i]), t the tension (0 = straight lines).
#include <QLineF>
#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <span>
#include <vector>

namespace dsptune {

// Open curve: the end points stand in for their missing neighbours.
QPainterPath CardinalSpline(std::span<const QPointF> points, double tension);

// The same open curve flattened into line segments that stay within a tenth of a pixel of it (the
// raster engine strokes separate lines far faster than one long curve).
void CardinalSplineLines(std::span<const QPointF> points, double tension, std::vector<QLineF>& lines);

// Closed curve, flattened in the same way into a polygon: the neighbours wrap around, and the polygon
// returns to its first point (the raster engine fills a polygon far faster than a path of curves).
QPolygonF ClosedCardinalSpline(std::span<const QPointF> points, double tension);

}  // namespace dsptune
