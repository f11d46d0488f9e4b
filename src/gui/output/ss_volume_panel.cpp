/*
 * Paints the room diagram and turns mouse input into moves of its points. The setters store the
 * room, the points and the language and ask for a repaint; painting and hit testing both work out
 * pixel positions afresh from those values through Mapping(), so a resize needs no bookkeeping. A
 * left press on a point starts a drag, moves then rewrite that point and emit it, and the release
 * ends the drag. hovered_ selects the highlighted picture and stays equal to dragged_ for the
 * length of a drag.
 */
#include "gui/output/ss_volume_panel.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "gui/output/ss_volume_labels.h"
#include "gui/output/ss_volume_pictures.h"
#include "gui/output/ss_volume_texts.h"
#include "gui/widgets/control_id.h"

namespace dsptune {

namespace {

const QColor kPageBackground(240, 250, 255);
const QColor kRoomFloor(255, 255, 255);
const QColor kWallColour(128, 128, 128);
const QColor kLineColour(64, 64, 64);
const QColor kLabelColour(64, 64, 64);
const QColor kSpeakerTextColour(20, 50, 95);

QFont PixelFont(const QStringList& families, int pixels) {
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    return font;
}

// Built on the first call and not at program start, because a QFont needs the application object
// to exist.
const QFont& LabelFont() {
    static const QFont font = PixelFont({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")}, 13);
    return font;
}

const QFont& SpeakerTextFont() {
    static const QFont font =
        PixelFont({QStringLiteral("Microsoft YaHei"), QStringLiteral("WenQuanYi Micro Hei"),
                   QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Tahoma")},
                  12);
    return font;
}

// The centre of the pixel a line at this coordinate falls in, so one-pixel lines stay sharp.
double Crisp(double coordinate) {
    return std::floor(coordinate) + 0.5;
}

void PaintGridLine(QPainter& painter, const RoomMapping& mapping, const GridLine& line) {
    const QRectF room = mapping.Room();
    // Only the coordinate across the line is used below; the 0 for the other axis is a filler.
    const QPointF at = mapping.ToPixel({line.vertical ? line.metres : 0, line.vertical ? 0 : line.metres});
    QPen pen(line.wall ? kWallColour : kLineColour, line.wall ? 2 : 1);
    // Dash lengths count in pen widths, so this is 2 pixels on and 3 off.
    if (!line.wall) pen.setDashPattern({2, 3});
    painter.setPen(pen);
    if (line.vertical) {
        // A two-pixel pen centred on a whole coordinate covers one full pixel on each side, while
        // a one-pixel pen needs the half: 130.4 becomes 130 for a wall and 130.5 for a metre line.
        const double x = line.wall ? std::round(at.x()) : Crisp(at.x());
        painter.drawLine(QPointF(x, room.top()), QPointF(x, room.bottom()));
    } else {
        const double y = line.wall ? std::round(at.y()) : Crisp(at.y());
        painter.drawLine(QPointF(room.left(), y), QPointF(room.right(), y));
    }
}

// The floor, the metre lines, then the walls over their ends.
void PaintGrid(QPainter& painter, const RoomMapping& mapping, const std::vector<GridLine>& lines) {
    painter.fillRect(mapping.Room(), kRoomFloor);
    for (bool walls : {false, true})
        for (const GridLine& line : lines)
            if (line.wall == walls) PaintGridLine(painter, mapping, line);
}

}  // namespace

CSSVolumePanel::CSSVolumePanel(QWidget* parent) : QWidget(parent) {
    TagControl(this, kRoomDiagramCtrlId);
    // Without tracking, move events come only while a button is held, and hovering would go
    // unnoticed.
    setMouseTracking(true);
    setMinimumSize(2 * RoomMapping::kMargin + 100, 2 * RoomMapping::kMargin + 100);
}

void CSSVolumePanel::SetRoom(const RoomGeometry& room) {
    points_[kListener] = {room.listenerX, room.listenerY};
    for (int k = 0; k < kSpeakerCount; ++k)
        points_[size_t(1 + k)] = {room.speakerX[size_t(k)], room.speakerY[size_t(k)]};
    SetRoomSize(room.width, room.length);
}

void CSSVolumePanel::SetRoomSize(int width, int length) {
    width_ = std::clamp(width, 1, 10);
    length_ = std::clamp(length, 1, 10);
    update();
}

void CSSVolumePanel::SetPoint(int index, QPointF metres) {
    points_[size_t(index)] = metres;
    update();
}

void CSSVolumePanel::SetLanguage(int language) {
    language_ = language == 1 ? 1 : 0;
    update();
}

QPointF CSSVolumePanel::PointPixel(int index) const {
    return Mapping().ToPixel(points_[size_t(index)]);
}

QString CSSVolumePanel::SpeakerText(int speaker) const {
    return QString::fromUtf8(kSpeakerDiagramTexts[size_t(speaker)][size_t(language_)]);
}

QRectF CSSVolumePanel::SpeakerTextRect(int speaker) const {
    const QFontMetricsF metrics(SpeakerTextFont());
    const QPointF centre = PointPixel(1 + speaker);
    const double width = metrics.horizontalAdvance(SpeakerText(speaker)) + 8;
    // The box starts 16 + 2 = 18 pixels below the speaker's centre and leaves 4 pixels on each
    // side of the text.
    return {centre.x() - width / 2, centre.y() + kPictureHalfHeight + 2, width, metrics.height() + 2};
}

std::vector<GridLabel> CSSVolumePanel::GridLabels() const {
    return LayOutGridLabels(Mapping(), RoomGridLines(width_, length_), QFontMetricsF(LabelFont()));
}

int CSSVolumePanel::HitTest(QPointF pixel) const {
    for (int index = 0; index < kPointCount; ++index) {
        const QPointF offset = pixel - PointPixel(index);
        if (std::abs(offset.x()) <= kGrabDistance && std::abs(offset.y()) <= kGrabDistance) return index;
    }
    return -1;
}

void CSSVolumePanel::SetHovered(int index) {
    hovered_ = index;
    setCursor(index >= 0 ? Qt::OpenHandCursor : Qt::ArrowCursor);
    update();
}

void CSSVolumePanel::mousePressEvent(QMouseEvent* event) {
    event->accept();
    // Further presses during a drag are ignored, so the dragged point cannot change midway.
    if (event->button() != Qt::LeftButton || dragged_ >= 0) return;
    const int index = HitTest(event->position());
    if (index < 0) return;
    dragged_ = index;
    SetHovered(index);
    // SetHovered has just set the open hand, so the closed hand must come after it.
    setCursor(Qt::ClosedHandCursor);
    emit pointPressed(index, points_[size_t(index)]);
}

void CSSVolumePanel::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (dragged_ < 0) {
        const int index = HitTest(event->position());
        // SetHovered repaints the widget, so it is called only when the point under the pointer
        // changes.
        if (index != hovered_) SetHovered(index);
        return;
    }
    // The panel's own copy changes before the signal goes out, so a directly connected slot reads
    // the new position, and a SetPoint call from it has the last word.
    points_[size_t(dragged_)] = Mapping().ToMetres(event->position());
    update();
    emit pointDragged(dragged_, points_[size_t(dragged_)]);
}

void CSSVolumePanel::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton || dragged_ < 0) return;
    dragged_ = -1;
    // The pointer may have ended outside the room, away from the clamped point, so the hit test
    // runs again; this also replaces the closed hand.
    SetHovered(HitTest(event->position()));
}

void CSSVolumePanel::leaveEvent(QEvent*) {
    // Qt keeps sending moves to the widget where the button went down, so a drag goes on outside
    // it and must keep its highlight.
    if (dragged_ < 0 && hovered_ >= 0) SetHovered(-1);
}

void CSSVolumePanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(rect(), kPageBackground);
    PaintGrid(painter, Mapping(), RoomGridLines(width_, length_));
    // The labels are drawn before the points because PaintPoint changes both font and pen.
    painter.setFont(LabelFont());
    painter.setPen(kLabelColour);
    for (const GridLabel& label : GridLabels()) painter.drawText(label.rect, Qt::AlignCenter, label.text);
    // The hovered or dragged point goes on top of the others.
    for (int index = 0; index < kPointCount; ++index)
        if (index != hovered_) PaintPoint(painter, index);
    if (hovered_ >= 0) PaintPoint(painter, hovered_);
}

void CSSVolumePanel::PaintPoint(QPainter& painter, int index) const {
    const QPointF centre = PointPixel(index);
    const bool highlighted = index == hovered_;
    if (index == kListener) {
        DrawListener(painter, centre, highlighted);
        return;
    }
    const int speaker = index - 1;
    DrawSpeaker(painter, centre, speaker + 1, highlighted);
    const QRectF textRect = SpeakerTextRect(speaker);
    painter.setPen(Qt::NoPen);
    // Mostly opaque white keeps the text readable where grid lines run behind it.
    painter.setBrush(QColor(255, 255, 255, 210));
    painter.drawRoundedRect(textRect, 4, 4);
    painter.setPen(kSpeakerTextColour);
    painter.setFont(SpeakerTextFont());
    painter.drawText(textRect, Qt::AlignCenter, SpeakerText(speaker));
}

}  // namespace dsptune
