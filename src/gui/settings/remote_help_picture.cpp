/*
 * Paints a fixed-size picture of a remote control whose key numbers follow the order of the
 * dialog's buttons. The key positions come from one table of centres in picture pixels, and
 * DrawKey turns each entry into a shape with its number. RemoteHelpPicture paints from back to
 * front, so the body, the arrow ring and the keys must stay in that order.
 */
#include "gui/settings/remote_help_picture.h"

#include <QPainter>
#include <QPainterPath>
#include <array>

#include "core/settings/remote_keys.h"
#include "gui/shared/language.h"

namespace dsptune {
namespace {

// The key table and the arrow ring use absolute pixels, so a new size here changes the body but
// does not move the keys with it.
constexpr int kWidth = 200, kHeight = 440;
constexpr TextPair kHeading{"遥控器按键编号", "Remote keys by number"};
constexpr TextPair kFooter{"编号与右侧按钮的顺序相同", "Numbers follow the buttons"};
const QColor kBody(54, 60, 72), kKey(92, 140, 200), kText(255, 255, 255), kTitle(40, 40, 40);

// Where key k sits on the drawn remote: its centre and whether it is round.
struct KeySpot {
    int number;
    QPointF centre;
    bool round;
};

// Power, Home, Input across the top; the arrows around OK; Menu, Mute, Esc; the three volume pairs;
// Record; the four modes; the three tone keys.
constexpr std::array<KeySpot, kRemoteKeyCount> kSpots{{
    {1, {60, 62}, true},     {2, {100, 62}, true},    {3, {140, 62}, true},    {4, {100, 102}, false},
    {5, {100, 162}, false},  {6, {70, 132}, false},   {7, {130, 132}, false},  {8, {100, 132}, true},
    {9, {60, 196}, true},    {10, {100, 196}, true},  {11, {140, 196}, true},  {12, {60, 236}, false},
    {13, {60, 268}, false},  {14, {100, 236}, false}, {15, {100, 268}, false}, {16, {140, 236}, false},
    {17, {140, 268}, false}, {18, {100, 304}, true},  {19, {55, 340}, false},  {20, {85, 340}, false},
    {21, {115, 340}, false}, {22, {145, 340}, false}, {23, {60, 376}, true},   {24, {100, 376}, true},
    {25, {140, 376}, true},
}};

QFont PixelFont(int pixels, bool bold) {
    QFont font(QStringLiteral("宋体"));
    font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("Sans Serif")});
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// Only 1 selects English; any other value falls back to Chinese.
QString InLanguage(const TextPair& text, int language) {
    return QString::fromUtf8(text[language == 1 ? 1 : 0]);
}

// Centres the shape on its spot: 26 by 26 for a round key, 28 by 22 for the others. Key 1 at (60,
// 62) so covers x 47 to 73 and y 49 to 75. The number is drawn in the painter's current font,
// which the caller must set beforehand.
void DrawKey(QPainter& painter, const KeySpot& spot) {
    const QRectF box = spot.round ? QRectF(spot.centre.x() - 13, spot.centre.y() - 13, 26, 26)
                                  : QRectF(spot.centre.x() - 14, spot.centre.y() - 11, 28, 22);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kKey);
    if (spot.round)
        painter.drawEllipse(box);
    else
        painter.drawRoundedRect(box, 5, 5);
    painter.setPen(kText);
    painter.drawText(box, Qt::AlignCenter, QString::number(spot.number));
}

}  // namespace

QPixmap RemoteHelpPicture(int language) {
    QPixmap picture(kWidth, kHeight);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);

    painter.setPen(kTitle);
    painter.setFont(PixelFont(13, true));
    painter.drawText(QRectF(0, 4, kWidth, 18), Qt::AlignCenter, InLanguage(kHeading, language));

    QPainterPath body;
    // Runs from x 30 to 170 and y 26 to 412, which keeps it clear of the heading, ending at 22,
    // and the footer, starting at 416.
    body.addRoundedRect(QRectF(30, 26, kWidth - 60, kHeight - 54), 28, 28);
    painter.setPen(QPen(kBody.darker(130), 2));
    painter.setBrush(kBody);
    painter.drawPath(body);
    // The infrared window at the top edge.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(150, 30, 40));
    painter.drawRoundedRect(QRectF(kWidth / 2.0 - 16, 32, 32, 8), 3, 3);
    // The ring of the arrow keys.
    painter.setPen(QPen(kKey.lighter(130), 2));
    painter.setBrush(Qt::NoBrush);
    // The centre is that of key 8, and the radii of 50 and 46 enclose the four arrow keys, whose
    // centres lie 30 pixels from it.
    painter.drawEllipse(QPointF(100, 132), 50, 46);

    painter.setFont(PixelFont(12, true));
    for (const KeySpot& spot : kSpots) DrawKey(painter, spot);

    painter.setPen(kTitle);
    painter.setFont(PixelFont(12, false));
    painter.drawText(QRectF(0, kHeight - 24, kWidth, 20), Qt::AlignCenter, InLanguage(kFooter, language));
    return picture;
}

}  // namespace dsptune
