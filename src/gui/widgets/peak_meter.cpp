/*
 * Shows a level as a bar of coloured segments with a held peak. SetValue() only stores the clamped
 * level; the timer calls Refresh(), which moves lit_ and peak_ towards it and asks for a repaint
 * only when one of them changed. paintEvent() draws from those two alone.
 */
#include "gui/widgets/peak_meter.h"

#include <QPainter>
#include <cmath>
#include "gui/widgets/control_id.h"

namespace dsptune {

namespace {

// Ten green segments, three yellow, two red.
QColor SegmentColour(int segment) {
    // These limits assume kSegments is 15; another count changes the share of each colour.
    if (segment >= 13) return {235, 40, 30};
    if (segment >= 10) return {250, 210, 20};
    return {30, 200, 60};
}

QColor Mixed(const QColor& a, const QColor& b, double share) {
    return QColor::fromRgbF(float(a.redF() * share + b.redF() * (1 - share)),
                            float(a.greenF() * share + b.greenF() * (1 - share)),
                            float(a.blueF() * share + b.blueF() * (1 - share)));
}

}  // namespace

CPeakMeter::CPeakMeter(int ctrlId, Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), orientation_(orientation) {
    TagControl(this, ctrlId);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &CPeakMeter::Refresh);
    timer_.start(kRefreshMs);
}

void CPeakMeter::SetRange(int minimum, int maximum) {
    if (minimum > maximum) std::swap(minimum, maximum);
    minimum_ = minimum;
    maximum_ = maximum;
    value_ = qBound(minimum_, value_, maximum_);
}

void CPeakMeter::SetValue(int value) {
    value_ = qBound(minimum_, value, maximum_);
}

void CPeakMeter::SetBackgroundColour(const QColor& colour) {
    background_ = colour;
    update();
}

QSize CPeakMeter::sizeHint() const {
    return orientation_ == Qt::Vertical ? QSize(12, 90) : QSize(90, 12);
}

int CPeakMeter::TargetSegments() const {
    const int span = maximum_ - minimum_;
    if (span <= 0) return 0;
    // Rounds to the nearest segment: in 0..100 a value of 3 gives 0.45 and lights none, 4 gives
    // 0.6 and lights one.
    return int(std::lround(double(value_ - minimum_) * kSegments / span));
}

void CPeakMeter::Refresh() {
    const int target = TargetSegments();
    // The step down happens only while lit_ is above the target, which is at least 0, so the count
    // cannot become negative.
    const int lit = target >= lit_ ? target : lit_ - 1;
    int peak = peak_;
    // lit is a count and peak an index, so the top lit segment is lit - 1. While the bar reaches
    // the peak the hold restarts; afterwards the peak waits 20 ticks, then drops one segment per
    // tick, never below the bar.
    if (lit - 1 >= peak) {
        peak = lit - 1;
        holdTicks_ = kPeakHoldTicks;
    } else if (holdTicks_ > 0) {
        --holdTicks_;
    } else {
        peak = qMax(lit - 1, peak - 1);
    }
    if (lit == lit_ && peak == peak_) return;
    lit_ = lit;
    peak_ = peak;
    update();
}

void CPeakMeter::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), background_);
    const bool vertical = orientation_ == Qt::Vertical;
    const double length = vertical ? height() : width();
    const double pitch = length / kSegments;
    const double gap = qMax(1.0, pitch / 5);
    for (int segment = 0; segment < kSegments; ++segment) {
        const double start = segment * pitch;
        // Segment 0 lies at the bottom: with a height of 90 the pitch is 6 and the gap 1.2, so it
        // starts at 84.6.
        const QRectF r = vertical ? QRectF(0, length - start - pitch + gap / 2, width(), pitch - gap)
                                  : QRectF(start + gap / 2, 0, pitch - gap, height());
        const bool on = segment < lit_ || segment == peak_;
        p.fillRect(r, on ? SegmentColour(segment) : Mixed(SegmentColour(segment), background_, 0.18));
    }
}

}  // namespace dsptune
