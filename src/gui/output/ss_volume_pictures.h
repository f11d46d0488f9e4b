#pragma once
// The two pictures of the room diagram, drawn centred on a point: the listener, and a speaker cabinet
// with its number on the woofer. A highlighted picture (hovered or dragged) gets a blue halo.
#include <QPointF>
#include <QRectF>

class QPainter;

namespace dsptune {

// Half the size of either picture; the diagram's texts go below it.
inline constexpr double kPictureHalfWidth = 14;
inline constexpr double kPictureHalfHeight = 16;

void DrawListener(QPainter& painter, QPointF centre, bool highlighted);
void DrawSpeaker(QPainter& painter, QPointF centre, int number, bool highlighted);

}  // namespace dsptune
