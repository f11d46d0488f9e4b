#pragma once
// Filling a large antialiased polygon in vertical strips. The raster engine's antialiasing rasterizer
// walks the whole outline once for every band of scanlines it works on, so one long outline (the EQ
// panel's selected area has well over a thousand vertices) costs far more than the same shape cut into
// short pieces. The cuts lie on whole pixel columns, where the coverage of the two neighbouring pieces
// is exactly full and empty, so no seam shows.
#include <QPainter>
#include <QPolygonF>

namespace dsptune {

// The part of polygon whose x lies within [left, right] (Sutherland-Hodgman against the two lines).
QPolygonF ClipPolygonToColumns(const QPolygonF& polygon, double left, double right);

// Fills polygon with the painter's brush and no outline, in strips stripWidth pixels wide.
void FillPolygonInStrips(QPainter& painter, const QPolygonF& polygon, int stripWidth);

}  // namespace dsptune
