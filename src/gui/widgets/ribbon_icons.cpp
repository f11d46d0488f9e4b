/*
 * Paints the ribbon's pictures with QPainter at run time instead of loading image files.
 * RibbonIconImage is the way in: Draw chooses the pixel size, opens an antialiased painter on a
 * transparent pixmap and passes it to the routine for that icon, and the result is wrapped in a
 * QIcon. The routines share nothing but that painter, and they set the pens and brushes they need.
 * Most coordinates are units of a 16 or 32 grid scaled by s.
 */
#include "gui/widgets/ribbon_icons.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>

namespace dsptune {
namespace {

QPixmap Canvas(int size) {
    QPixmap pixmap(size, size);
    // A new QPixmap has undefined pixels; the fill keeps the area around the shape see-through.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

void DrawOrb(QPainter& p, int size) {
    const QRectF r(1, 1, size - 2, size - 2);
    // The light sits low: at size 45 the gradient's centre is 9 pixels below the circle's and its
    // radius is 27, so the upper rim gets the darkest colour.
    QRadialGradient glow(r.center() + QPointF(0, size * 0.2), size * 0.6);
    glow.setColorAt(0, QColor(120, 200, 255));
    glow.setColorAt(0.7, QColor(30, 90, 190));
    glow.setColorAt(1, QColor(15, 45, 120));
    p.setPen(QPen(QColor(20, 50, 110), 1.2));
    p.setBrush(glow);
    p.drawEllipse(r);
    QLinearGradient shine(0, 2, 0, size / 2.0);
    shine.setColorAt(0, QColor(255, 255, 255, 200));
    shine.setColorAt(1, QColor(255, 255, 255, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    p.drawEllipse(QRectF(size * 0.18, 3, size * 0.64, size * 0.45));
    // A small level meter: the program's mark.
    p.setBrush(Qt::white);
    // Bars are size / 11 wide, start 1.3 widths apart and stand on a line at 0.78 of the size. At
    // 45 that is about 4.1 wide and 5.3 apart, running from x 9.9 to 35.3, which is nearly
    // centred.
    const double bar = size / 11.0;
    const double heights[] = {0.25, 0.45, 0.32, 0.55, 0.38};
    for (int i = 0; i < 5; ++i) {
        const double h = heights[i] * size;
        p.drawRoundedRect(QRectF(size * 0.22 + i * bar * 1.3, size * 0.78 - h, bar, h), 1.5, 1.5);
    }
}

void DrawFolder(QPainter& p, int size, bool open) {
    const double s = size / 32.0;
    QLinearGradient fill(0, 8 * s, 0, 28 * s);
    fill.setColorAt(0, QColor(255, 226, 130));
    fill.setColorAt(1, QColor(230, 170, 40));
    p.setPen(QPen(QColor(160, 110, 20), 1));
    p.setBrush(fill);
    QPainterPath back;
    back.moveTo(3 * s, 7 * s);
    back.lineTo(12 * s, 7 * s);
    back.lineTo(15 * s, 10 * s);
    back.lineTo(28 * s, 10 * s);
    back.lineTo(28 * s, 27 * s);
    back.lineTo(3 * s, 27 * s);
    back.closeSubpath();
    p.drawPath(back);
    p.setBrush(QColor(255, 240, 180));
    if (open) {
        QPainterPath front;
        // The open front leans: its top edge lies 4 units to the right of its bottom edge, leaving
        // the back visible at the left.
        front.moveTo(7 * s, 14 * s);
        front.lineTo(31 * s, 14 * s);
        front.lineTo(27 * s, 27 * s);
        front.lineTo(3 * s, 27 * s);
        front.closeSubpath();
        p.drawPath(front);
    } else {
        p.drawRect(QRectF(3 * s, 13 * s, 25 * s, 14 * s));
    }
}

void DrawDisk(QPainter& p, int size) {
    const double s = size / 32.0;
    QLinearGradient fill(0, 3 * s, 0, 29 * s);
    fill.setColorAt(0, QColor(90, 140, 220));
    fill.setColorAt(1, QColor(30, 70, 160));
    p.setPen(QPen(QColor(20, 40, 100), 1));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(4 * s, 4 * s, 24 * s, 24 * s), 2 * s, 2 * s);
    p.setBrush(QColor(245, 248, 255));
    p.drawRect(QRectF(8 * s, 4 * s, 16 * s, 10 * s));
    p.setBrush(QColor(60, 60, 70));
    p.drawRect(QRectF(10 * s, 19 * s, 12 * s, 9 * s));
    p.setBrush(QColor(200, 210, 230));
    p.drawRect(QRectF(18 * s, 20 * s, 3 * s, 6 * s));
}

// A chip with a slot number: load (arrow out) or save (arrow in).
void DrawModeChip(QPainter& p, int size, bool save) {
    const double s = size / 16.0;
    p.setPen(QPen(QColor(40, 70, 130), 1));
    p.setBrush(QColor(170, 200, 240));
    p.drawRoundedRect(QRectF(1.5 * s, 2.5 * s, 9 * s, 11 * s), 1.5 * s, 1.5 * s);
    p.setPen(QPen(save ? QColor(20, 140, 40) : QColor(210, 110, 10), 2 * s, Qt::SolidLine, Qt::RoundCap));
    const double y = 8 * s;
    p.drawLine(QPointF(8 * s, y), QPointF(14.5 * s, y));
    // Both barbs run back from the tip, and dir says which way back is. At size 16 a save has its
    // tip at x 8 and barbs ending at 10.5, so it points left into the chip; a load has 14.5 and 12
    // and points right.
    const double tip = save ? 8 * s : 14.5 * s, dir = save ? 1 : -1;
    p.drawLine(QPointF(tip, y), QPointF(tip + dir * 2.5 * s, y - 2.5 * s));
    p.drawLine(QPointF(tip, y), QPointF(tip + dir * 2.5 * s, y + 2.5 * s));
}

void DrawPanelIcon(QPainter& p, int size) {
    const double s = size / 16.0;
    p.setPen(QPen(QColor(30, 70, 150), 1.4 * s, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 3; ++i) {
        const double x = (3.5 + 4.5 * i) * s;
        p.drawLine(QPointF(x, 2 * s), QPointF(x, 14 * s));
    }
    p.setBrush(QColor(250, 250, 255));
    // Knob tops in grid units. Each knob is 3 wide and starts 1.5 left of its rail (2, 6.5, 11
    // against 3.5, 8, 12.5), so it sits centred.
    const double knobs[] = {9, 5, 11};
    for (int i = 0; i < 3; ++i) p.drawRect(QRectF((2 + 4.5 * i) * s, knobs[i] * s, 3 * s, 2.5 * s));
}

void DrawAbout(QPainter& p, int size) {
    const double s = size / 16.0;
    p.setPen(QPen(QColor(20, 60, 150), 1));
    QRadialGradient fill(QPointF(6 * s, 5 * s), 10 * s);
    fill.setColorAt(0, QColor(140, 190, 255));
    fill.setColorAt(1, QColor(30, 90, 200));
    p.setBrush(fill);
    p.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(7 * s, 3.5 * s, 2.2 * s, 2.2 * s));
    p.drawRoundedRect(QRectF(7 * s, 7 * s, 2.2 * s, 6 * s), s, s);
}

void DrawExit(QPainter& p, int size) {
    const double s = size / 16.0;
    p.setPen(QPen(QColor(170, 30, 30), 2 * s, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4 * s, 4 * s), QPointF(12 * s, 12 * s));
    p.drawLine(QPointF(12 * s, 4 * s), QPointF(4 * s, 12 * s));
}

// A handheld microphone with two radio waves to its right.
void DrawWirelessMic(QPainter& p, int size) {
    const double s = size / 16.0;
    p.setPen(QPen(QColor(20, 40, 100), 1));
    QRadialGradient head(QPointF(4.5 * s, 3.5 * s), 4 * s);
    head.setColorAt(0, QColor(230, 235, 245));
    head.setColorAt(1, QColor(90, 110, 150));
    p.setBrush(head);
    p.drawEllipse(QRectF(2 * s, 1.5 * s, 6 * s, 6 * s));
    p.setBrush(QColor(40, 70, 130));
    p.drawRoundedRect(QRectF(3.6 * s, 7.5 * s, 2.8 * s, 7.5 * s), s, s);
    p.setPen(QPen(QColor(20, 140, 40), 1.3 * s, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Angles of drawArc are sixteenths of a degree, counted anticlockwise from three o'clock: from
    // -45 through 90 degrees opens to the right. Both arcs are centred on (8, 5). The square for
    // radius 5.5 starts above the pixmap, but the arc itself only reaches up to about y 1.1.
    for (const double r : {3.0, 5.5})
        p.drawArc(QRectF((8 - r) * s, (5 - r) * s, 2 * r * s, 2 * r * s), -45 * 16, 90 * 16);
}

QPixmap Draw(RibbonIcon icon) {
    // QIcon scales a pixmap down but not up, so an icon shown larger than 16 needs its own size
    // here.
    int size = 16;
    if (icon == RibbonIcon::kApplication) size = 45;
    if (icon == RibbonIcon::kOpenFile || icon == RibbonIcon::kSaveFile) size = 32;
    if (icon == RibbonIcon::kWindow) size = 64;
    QPixmap pixmap = Canvas(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // A new RibbonIcon needs a case here; without one its pixmap would stay fully transparent.
    switch (icon) {
        case RibbonIcon::kApplication:
        case RibbonIcon::kWindow:
            DrawOrb(p, size);
            break;
        case RibbonIcon::kPanel:
            DrawPanelIcon(p, size);
            break;
        case RibbonIcon::kAbout:
            DrawAbout(p, size);
            break;
        case RibbonIcon::kLoadMode:
            DrawModeChip(p, size, false);
            break;
        case RibbonIcon::kSaveMode:
            DrawModeChip(p, size, true);
            break;
        case RibbonIcon::kOpenFile:
            DrawFolder(p, size, true);
            break;
        case RibbonIcon::kSaveFile:
            DrawDisk(p, size);
            break;
        case RibbonIcon::kExit:
            DrawExit(p, size);
            break;
        case RibbonIcon::kWirelessMic:
            DrawWirelessMic(p, size);
            break;
    }
    return pixmap;
}

}  // namespace

QIcon RibbonIconImage(RibbonIcon icon) {
    return QIcon(Draw(icon));
}

}  // namespace dsptune
