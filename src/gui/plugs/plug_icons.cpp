/*
 * Paints the plug artwork into transparent pixmaps at run time. PlugIconImage sends the two power
 * images to ButtonImage and everything else to ListIcon; PlugKindIcon and PlugImageButton both go
 * through it. The helpers DrawSocket and DrawPowerSymbol work in pixel coordinates of the caller's
 * canvas and leave the painter's pen and brush changed.
 */
#include "gui/plugs/plug_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QToolButton>

#include "gui/widgets/control_id.h"

namespace dsptune {
namespace {

// The drawing coordinates below are written for these sizes and do not scale with them: the socket
// spans 4 to 44 of 48, the button disc 3 to 53 of 56.
constexpr int kListSize = 48, kButtonSize = 56;

// A wall socket seen from the front: a rounded face in the kind's colour with two pin holes.
void DrawSocket(QPainter& painter, const QColor& accent) {
    painter.setPen(QPen(accent.darker(140), 2));
    QLinearGradient face(0, 4, 0, 44);
    face.setColorAt(0, Qt::white);
    face.setColorAt(1, QColor(222, 228, 236));
    painter.setBrush(face);
    painter.drawRoundedRect(QRectF(4, 4, 40, 40), 8, 8);
    painter.setBrush(accent);
    // No outline for the coloured strip and the pin holes. This pen stays set after the return,
    // and the dimmer ramp in ListIcon relies on it.
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(4, 36, 40, 8), 3, 3);
    painter.setBrush(QColor(60, 60, 60));
    painter.drawEllipse(QRectF(14, 17, 6, 9));
    painter.drawEllipse(QRectF(28, 17, 6, 9));
}

// The power symbol: an open ring with a bar through its gap.
void DrawPowerSymbol(QPainter& painter, const QRectF& box, const QColor& colour, qreal width) {
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(box, 120 * 16, -300 * 16);
    painter.drawLine(QPointF(box.center().x(), box.top() - width / 2), box.center());
}

QPixmap ListIcon(PlugIcon icon) {
    QPixmap pixmap(kListSize, kListSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (icon) {
        case PlugIcon::kSwitchPlug:
            DrawSocket(painter, QColor(40, 160, 70));
            // The same green as the strip; the box ends at x = 44, the socket's right edge.
            DrawPowerSymbol(painter, QRectF(33, 4, 11, 11), QColor(40, 160, 70), 2.2);
            break;
        case PlugIcon::kDimmerPlug: {
            DrawSocket(painter, QColor(235, 140, 20));
            // A rising ramp: the adjustable voltage.
            QPainterPath ramp;
            ramp.moveTo(30, 15);
            ramp.lineTo(44, 15);
            ramp.lineTo(44, 3);
            ramp.closeSubpath();
            painter.setBrush(QColor(235, 140, 20));
            painter.drawPath(ramp);
            break;
        }
        // Takes kUnknownPlug; the power images do not get here, as PlugIconImage handles them
        // first.
        default: {
            DrawSocket(painter, QColor(140, 140, 150));
            QFont font = painter.font();
            font.setPixelSize(14);
            font.setBold(true);
            painter.setFont(font);
            // Text needs a pen again, since DrawSocket left none.
            painter.setPen(QColor(90, 90, 100));
            painter.drawText(QRectF(30, 1, 14, 16), Qt::AlignCenter, QStringLiteral("?"));
            break;
        }
    }
    return pixmap;
}

// A round push button face in the colour, with the power symbol in white.
QPixmap ButtonImage(const QColor& colour) {
    QPixmap pixmap(kButtonSize, kButtonSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The gradient's centre sits up and left of the disc's centre (28, 28), which makes the face
    // look lit from there.
    QRadialGradient face(QPointF(22, 18), 40);
    face.setColorAt(0, colour.lighter(150));
    face.setColorAt(1, colour.darker(120));
    painter.setPen(QPen(colour.darker(160), 2));
    painter.setBrush(face);
    painter.drawEllipse(QRectF(3, 3, 50, 50));
    // 17 + 22 / 2 = 28 puts the ring's centre on the disc's centre.
    DrawPowerSymbol(painter, QRectF(17, 17, 22, 22), Qt::white, 4);
    return pixmap;
}

}  // namespace

QIcon PlugIconImage(PlugIcon icon) {
    switch (icon) {
        case PlugIcon::kPowerOn:
            return QIcon(ButtonImage(QColor(40, 170, 80)));
        case PlugIcon::kPowerOff:
            return QIcon(ButtonImage(QColor(210, 50, 50)));
        default:
            return QIcon(ListIcon(icon));
    }
}

QToolButton* PlugImageButton(PlugIcon icon, int id, QWidget* parent) {
    auto* button = TagControl(new QToolButton(parent), id);
    button->setIcon(PlugIconImage(icon));
    // Equals the size of the power images, so they show without scaling.
    button->setIconSize(QSize(kButtonSize, kButtonSize));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QIcon PlugKindIcon(int kind) {
    if (kind == 1) return PlugIconImage(PlugIcon::kSwitchPlug);
    if (kind == 2) return PlugIconImage(PlugIcon::kDimmerPlug);
    return PlugIconImage(PlugIcon::kUnknownPlug);
}

}  // namespace dsptune
