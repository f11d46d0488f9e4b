/*
 * Draws a slider and turns mouse, wheel and key input into positions within its range. Two inverse
 * mappings carry the work: AxisOfPosition() places the thumb for painting and hit testing, and
 * PositionAt() turns a pointer coordinate back into a position. User input ends in MoveTo(), which
 * clamps, stores, repaints and emits moved() only on a real change. SetPos() and SetRange() write
 * the same position_ without a signal, so a page can push values in without hearing them echoed
 * back.
 */
#include "gui/widgets/bmp_slider.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>
#include "gui/widgets/control_id.h"

namespace dsptune {

namespace {

constexpr double kThumbLength = 14;  // along the track
constexpr double kThumbBreadth = 24;
constexpr double kTrackBreadth = 5;
// Half the thumb plus one pixel, 14 / 2 + 1 = 8, so the thumb stays inside the widget when its
// centre is at either end of the track.
constexpr double kEndMargin = kThumbLength / 2 + 1;

}  // namespace

CXBmpSlider::CXBmpSlider(int ctrlId, Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), ctrlId_(ctrlId), orientation_(orientation) {
    TagControl(this, ctrlId);
    setFocusPolicy(Qt::StrongFocus);
    SetRange(0, 100);
}

void CXBmpSlider::SetRange(int minimum, int maximum) {
    if (minimum > maximum) std::swap(minimum, maximum);
    // An unchanged range returns here and so keeps a page step set with SetPageStep(). A changed
    // one replaces it, 0..240 giving 24 and 0..5 giving 1, so SetPageStep() has to follow
    // SetRange().
    if (minimum == minimum_ && maximum == maximum_) return;
    minimum_ = minimum;
    maximum_ = maximum;
    pageStep_ = qMax(1, (maximum - minimum) / 10);
    position_ = qBound(minimum_, position_, maximum_);
    update();
}

void CXBmpSlider::SetPos(int position) {
    position = qBound(minimum_, position, maximum_);
    if (position == position_) return;
    position_ = position;
    update();
}

void CXBmpSlider::SetAccentColour(const QColor& colour) {
    accent_ = colour;
    update();
}

QSize CXBmpSlider::sizeHint() const {
    return orientation_ == Qt::Vertical ? QSize(int(kThumbBreadth) + 6, 160)
                                        : QSize(160, int(kThumbBreadth) + 6);
}

double CXBmpSlider::TravelLength() const {
    const double length = orientation_ == Qt::Vertical ? height() : width();
    // The floor of one pixel keeps PositionAt() from dividing by zero or a negative length when
    // the widget is shorter than its two margins.
    return qMax(1.0, length - 2 * kEndMargin);
}

double CXBmpSlider::AxisCoordinate(const QPointF& point) const {
    return orientation_ == Qt::Vertical ? point.y() : point.x();
}

// Vertical sliders have their maximum at the top, horizontal ones at the right.
double CXBmpSlider::AxisOfPosition(int position) const {
    const double span = maximum_ - minimum_;
    // A range with a single value has no span to divide by; the thumb then rests at the minimum's
    // end.
    const double fraction = span > 0 ? (position - minimum_) / span : 0.0;
    return orientation_ == Qt::Vertical ? kEndMargin + (1 - fraction) * TravelLength()
                                        : kEndMargin + fraction * TravelLength();
}

int CXBmpSlider::PositionAt(double axisCoordinate) const {
    // Undoes AxisOfPosition(). In a vertical slider 160 high the travel is 144, so for the range
    // 0..100 a coordinate of 116 gives 108 / 144 = 0.75, flipped to 0.25 and position 25.
    // Coordinates beyond the ends clamp, so a drag may leave the widget.
    double fraction = qBound(0.0, (axisCoordinate - kEndMargin) / TravelLength(), 1.0);
    if (orientation_ == Qt::Vertical) fraction = 1 - fraction;
    return minimum_ + int(std::lround(fraction * (maximum_ - minimum_)));
}

QRectF CXBmpSlider::TrackRect() const {
    const QRectF r = rect();
    if (orientation_ == Qt::Vertical)
        return {r.center().x() - kTrackBreadth / 2, kEndMargin, kTrackBreadth, TravelLength()};
    return {kEndMargin, r.center().y() - kTrackBreadth / 2, TravelLength(), kTrackBreadth};
}

QRectF CXBmpSlider::ThumbRect() const {
    const double centre = AxisOfPosition(position_);
    if (orientation_ == Qt::Vertical) {
        const double breadth = qMin(kThumbBreadth, width() - 2.0);
        return {(width() - breadth) / 2, centre - kThumbLength / 2, breadth, kThumbLength};
    }
    const double breadth = qMin(kThumbBreadth, height() - 2.0);
    return {centre - kThumbLength / 2, (height() - breadth) / 2, kThumbLength, breadth};
}

bool CXBmpSlider::MoveTo(int position) {
    position = qBound(minimum_, position, maximum_);
    // The result tells Step() whether anything changed: at the end of the range a further step
    // sends neither moved() nor released().
    if (position == position_) return false;
    position_ = position;
    update();
    emit moved(position_);
    return true;
}

void CXBmpSlider::Step(int delta) {
    if (MoveTo(position_ + delta)) emit released();
}

void CXBmpSlider::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool vertical = orientation_ == Qt::Vertical;
    const QColor accent = isEnabled() ? accent_ : QColor(170, 170, 170);

    // Groove: a sunken rounded bar, the part from the minimum to the thumb filled with the accent.
    const QRectF track = TrackRect();
    p.setPen(QPen(QColor(120, 130, 140), 1));
    p.setBrush(QColor(205, 212, 220));
    p.drawRoundedRect(track, kTrackBreadth / 2, kTrackBreadth / 2);
    const double thumbAxis = AxisOfPosition(position_);
    QRectF filled = track;
    if (vertical)
        filled.setTop(thumbAxis);
    else
        filled.setRight(thumbAxis);
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    p.drawRoundedRect(filled.adjusted(1, 1, -1, -1), kTrackBreadth / 2 - 1, kTrackBreadth / 2 - 1);

    // Thumb: a raised cap with a light-to-dark gradient and an accent grip line across its middle.
    const QRectF thumb = ThumbRect();
    QLinearGradient shade(thumb.topLeft(), vertical ? thumb.bottomLeft() : thumb.topRight());
    shade.setColorAt(0, QColor(252, 252, 252));
    shade.setColorAt(1, QColor(190, 196, 204));
    p.setPen(QPen(hasFocus() ? accent.darker(130) : QColor(110, 118, 128), 1));
    p.setBrush(shade);
    p.drawRoundedRect(thumb.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    p.setPen(QPen(accent, 2));
    const QPointF c = thumb.center();
    if (vertical)
        p.drawLine(QPointF(thumb.left() + 4, c.y()), QPointF(thumb.right() - 4, c.y()));
    else
        p.drawLine(QPointF(c.x(), thumb.top() + 4), QPointF(c.x(), thumb.bottom() - 4));
}

void CXBmpSlider::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    // While this is set, move events drag the thumb, and the release emits released() even if the
    // position never changed. grabOffset_ keeps the pointer's distance from the thumb centre: a
    // grab 5 pixels off centre stays 5 pixels off, so the thumb does not jump at the first move.
    dragging_ = true;
    const double axis = AxisCoordinate(event->position());
    // A press beside the thumb first brings the thumb under the pointer.
    if (ThumbRect().contains(event->position()))
        grabOffset_ = axis - AxisOfPosition(position_);
    else {
        grabOffset_ = 0;
        MoveTo(PositionAt(axis));
    }
}

void CXBmpSlider::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_) MoveTo(PositionAt(AxisCoordinate(event->position()) - grabOffset_));
}

void CXBmpSlider::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !dragging_) return QWidget::mouseReleaseEvent(event);
    dragging_ = false;
    emit released();
}

void CXBmpSlider::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
    if (delta == 0) return event->ignore();
    // One ordinary wheel notch is an angle of 120: 360 moves three line steps, and a smaller angle
    // such as 30 still moves one.
    const int notches = qMax(1, std::abs(delta) / 120);
    Step((delta > 0 ? 1 : -1) * notches * lineStep_);
    event->accept();
}

void CXBmpSlider::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Right:
            return Step(lineStep_);
        case Qt::Key_Down:
        case Qt::Key_Left:
            return Step(-lineStep_);
        case Qt::Key_PageUp:
            return Step(pageStep_);
        case Qt::Key_PageDown:
            return Step(-pageStep_);
        case Qt::Key_Home:
            // Home and End pass the distance to the limit, so they send moved() and released()
            // just as an arrow key does.
            return Step(minimum_ - position_);
        case Qt::Key_End:
            return Step(maximum_ - position_);
        default:
            QWidget::keyPressEvent(event);
    }
}

}  // namespace dsptune
