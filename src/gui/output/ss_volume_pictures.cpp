/*
 * Draws the listener and speaker pictures from plain painter shapes. Both functions draw the halo
 * first, in the caller's coordinates, and then move the origin to the given centre, so the shape
 * coordinates after that are offsets from it. The painter's state is saved and restored around
 * this, which keeps the caller's origin, pen, brush and font intact.
 */
#include "gui/output/ss_volume_pictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace dsptune {

namespace {

const QColor kHalo(0, 120, 215);

void DrawHalo(QPainter& painter, QPointF centre) {
    // Reaches 4 pixels past the picture on each side: 36 x 40 pixels for half sizes of 14 and 16.
    const QRectF area(centre.x() - kPictureHalfWidth - 4, centre.y() - kPictureHalfHeight - 4,
                      2 * kPictureHalfWidth + 8, 2 * kPictureHalfHeight + 8);
    QColor fill = kHalo;
    // Alpha 48 of 255 lets the floor and the grid lines show through.
    fill.setAlpha(48);
    painter.setPen(QPen(kHalo, 1.5));
    painter.setBrush(fill);
    painter.drawRoundedRect(area, 7, 7);
}

QFont NumberFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    font.setBold(true);
    return font;
}

}  // namespace

// A head and shoulders in a ring that marks the listening position.
void DrawListener(QPainter& painter, QPointF centre, bool highlighted) {
    painter.save();
    if (highlighted) DrawHalo(painter, centre);
    painter.translate(centre);
    painter.setPen(QPen(QColor(40, 110, 190), 1.5));
    painter.setBrush(QColor(215, 232, 250));
    painter.drawEllipse(QPointF(0, 0), kPictureHalfWidth, kPictureHalfWidth);

    // Spans nearly the full height of the figure, so the head and the shoulders share one run from
    // light to dark.
    QLinearGradient body(0, -10, 0, 12);
    body.setColorAt(0, QColor(60, 140, 225));
    body.setColorAt(1, QColor(20, 80, 160));
    painter.setPen(QPen(Qt::white, 1.2));
    painter.setBrush(body);
    QPainterPath shoulders;
    shoulders.moveTo(-10, 11);
    shoulders.cubicTo(-10, 1, -5, 1, 0, 1);
    shoulders.cubicTo(5, 1, 10, 1, 10, 11);
    shoulders.closeSubpath();
    painter.drawPath(shoulders);
    painter.drawEllipse(QPointF(0, -5), 5.5, 5.5);
    painter.restore();
}

// A cabinet with a tweeter and a woofer; the number sits in the woofer's dust cap.
void DrawSpeaker(QPainter& painter, QPointF centre, int number, bool highlighted) {
    painter.save();
    if (highlighted) DrawHalo(painter, centre);
    painter.translate(centre);
    const QRectF cabinet(-kPictureHalfWidth + 1, -kPictureHalfHeight, 2 * kPictureHalfWidth - 2,
                         2 * kPictureHalfHeight);
    QLinearGradient wood(cabinet.topLeft(), cabinet.topRight());
    wood.setColorAt(0, QColor(78, 86, 98));
    wood.setColorAt(0.5, QColor(56, 62, 72));
    wood.setColorAt(1, QColor(38, 42, 50));
    painter.setPen(QPen(QColor(22, 25, 30), 1));
    painter.setBrush(wood);
    painter.drawRoundedRect(cabinet, 4, 4);

    // The focal point lies up and to the left of the cone's centre, which moves the bright spot
    // there.
    QRadialGradient cone(QPointF(0, 5), 10, QPointF(-2, 3));
    cone.setColorAt(0, QColor(120, 128, 140));
    cone.setColorAt(1, QColor(28, 30, 36));
    painter.setPen(QPen(QColor(150, 158, 170), 1));
    painter.setBrush(cone);
    painter.drawEllipse(QPointF(0, 5), 9.5, 9.5);
    painter.setBrush(QColor(150, 158, 170));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(0, -10), 3, 3);

    painter.setPen(Qt::white);
    painter.setFont(NumberFont());
    // This is the square around the woofer circle (-4.5 + 9.5 = 5, the circle's centre), so the
    // number sits in the middle of the cone.
    painter.drawText(QRectF(-9.5, -4.5, 19, 19), Qt::AlignCenter, QString::number(number));
    painter.restore();
}

}  // namespace dsptune
