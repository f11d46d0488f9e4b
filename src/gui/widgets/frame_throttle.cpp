/*
 * Limits how often a refresh callback runs: Request() runs it and starts a one-frame timer, and
 * requests during that frame collapse into one run in FrameEnded().
 */
#include "gui/widgets/frame_throttle.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace dsptune {

namespace {

constexpr double kFallbackRefreshHz = 60;

int FrameMs() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double hz = screen && screen->refreshRate() > 1 ? screen->refreshRate() : kFallbackRefreshHz;
    // Rounded to whole milliseconds for QTimer: 60 Hz gives 17.
    return int(std::lround(1000 / hz));
}

}  // namespace

FrameThrottle::FrameThrottle(QObject* parent, std::function<void()> refresh)
    : QObject(parent), refresh_(std::move(refresh)) {
    frame_.setSingleShot(true);
    frame_.setTimerType(Qt::PreciseTimer);
    frame_.setInterval(FrameMs());
    connect(&frame_, &QTimer::timeout, this, &FrameThrottle::FrameEnded);
}

void FrameThrottle::Request() {
    if (frame_.isActive()) {
        pending_ = true;
        return;
    }
    refresh_();
    frame_.start();
}

void FrameThrottle::FrameEnded() {
    // A frame without requests leaves the timer stopped, so the next Request() refreshes at once.
    if (!pending_) return;
    pending_ = false;
    refresh_();
    frame_.start();
}

}  // namespace dsptune
