/*
 * Steps an integer from two stacked arrow buttons or the mouse wheel. Both routes end in Step,
 * which clamps the value and emits stepped.
 */
#include "gui/widgets/up_down.h"

#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>
#include <utility>

#include "gui/widgets/control_id.h"

namespace dsptune {

namespace {

QToolButton* Arrow(QWidget* parent, Qt::ArrowType type, const char* name) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setArrowType(type);
    // Holding an arrow down keeps sending clicked, and so keeps stepping.
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

CUpDown::CUpDown(int ctrlId, QWidget* parent)
    : QWidget(parent), up_(Arrow(this, Qt::UpArrow, "up")), down_(Arrow(this, Qt::DownArrow, "down")) {
    TagControl(this, ctrlId);
    connect(up_, &QToolButton::clicked, this, [this] { Step(1); });
    connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
}

void CUpDown::SetRange(int minimum, int maximum) {
    // std::clamp in Step requires minimum <= maximum.
    if (minimum > maximum) std::swap(minimum, maximum);
    minimum_ = minimum;
    maximum_ = maximum;
}

void CUpDown::Step(int delta) {
    // With a range of 0 to 100, a value of 150 stepped down gives 100. A step at a limit still
    // emits.
    value_ = std::clamp(value_ + delta, minimum_, maximum_);
    emit stepped(value_);
}

void CUpDown::resizeEvent(QResizeEvent*) {
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    down_->setGeometry(0, half, width(), height() - half);
}

void CUpDown::wheelEvent(QWheelEvent* event) {
    const int notches = event->angleDelta().y() / QWheelEvent::DefaultDeltasPerStep;
    // A fast turn of several notches still counts as one step.
    if (notches != 0) Step(notches > 0 ? 1 : -1);
    event->accept();
}

}  // namespace dsptune
