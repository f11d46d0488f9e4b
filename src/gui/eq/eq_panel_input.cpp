// Mouse, wheel and keyboard editing of the EQ panel. Pointer positions are taken in plot coordinates;
// a drag counts as moved once the pointer is more than 1 px from the press point.
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "gui/eq/eq_panel.h"

#include "core/dsp/band_rules.h"
#include "core/dsp/eq_sets.h"

namespace dsptune {

namespace {

constexpr int kLeftHitRadius = 10;
constexpr int kRightHitRadius = 16;

bool Near(const EqPanelBand& band, QPoint p, int radius) {
    return std::abs(band.markerX - p.x()) < radius && std::abs(band.markerY - p.y()) < radius;
}

double RoundToTenth(double value) {
    return std::round(value * 10) / 10;  // half away from zero
}

// Arrow-key frequency step at the band's current frequency.
double FrequencyStep(double freqHz) {
    if (freqHz > 10000) return 100;
    if (freqHz > 1000) return 10;
    if (freqHz > 100) return 5;
    return 2;
}

// Qt reports Ctrl without telling left from right; either counts as the fine-step key.
bool FineStep(Qt::KeyboardModifiers modifiers) {
    return modifiers.testFlag(Qt::ControlModifier);
}

}  // namespace

// Channel EQs let the user pick bands 0..9 only: the composite's sections are never picked.
int CEqPanel::HitLimit() const {
    return IsChannelSet(set_) ? kEqSets[size_t(set_)].hitBands : bandCount_;
}

int CEqPanel::HitLeft(QPoint p) const {
    for (int b = 0; b < HitLimit(); ++b)
        if (bands_[size_t(b)].code != kFilterOff && Near(bands_[size_t(b)], p, kLeftHitRadius)) return b;
    return -1;
}

int CEqPanel::HitRight(QPoint p) const {
    for (int b = 0; b < HitLimit(); ++b)
        if (Near(bands_[size_t(b)], p, kRightHitRadius)) return b;
    return -1;
}

int CEqPanel::HitHover(QPoint p) const {
    for (int b = bandCount_ - 1; b >= 0; --b)
        if (bands_[size_t(b)].code != kFilterOff && Near(bands_[size_t(b)], p, kRightHitRadius)) return b;
    return -1;
}

void CEqPanel::mousePressEvent(QMouseEvent* event) {
    const QPoint p = plot_.ToPlot(event->position().toPoint());
    if (event->button() == Qt::LeftButton && !rightDrag_) PressLeft(p);
    if (event->button() == Qt::RightButton && !leftDrag_) PressRight(p);
    event->accept();
}

void CEqPanel::PressLeft(QPoint p) {
    leftDrag_ = true;
    setFocus(Qt::MouseFocusReason);
    press_ = p;
    moved_ = false;
    selected_ = HitLeft(p);
    if (selected_ >= 0) {
        const EqPanelBand& band = bands_[size_t(selected_)];
        grabOffset_ = p - QPoint(band.markerX, band.markerY);
        emit bandPressed(selected_);
    }
    update();
}

void CEqPanel::PressRight(QPoint p) {
    rightDrag_ = true;
    press_ = p;
    moved_ = false;
    selected_ = HitRight(p);
    if (selected_ >= 0) {
        lastX_ = p.x();
        emit bandChanged(selected_);
    }
    update();
}

void CEqPanel::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = plot_.ToPlot(event->position().toPoint());
    hovered_ = -1;
    if (!leftDrag_ && !rightDrag_) hovered_ = HitHover(p);
    if ((leftDrag_ || rightDrag_) && (std::abs(p.x() - press_.x()) > 1 || std::abs(p.y() - press_.y()) > 1))
        moved_ = true;
    if (moved_ && selected_ >= 0) {
        if (leftDrag_) DragLeft(p);
        if (rightDrag_) DragRight(p);
    }
    update();
    event->accept();
}

// Frequency from the pointer's x; gain from its y less the grab offset, for the bands that have one.
void CEqPanel::DragLeft(QPoint p) {
    EqPanelBand& band = bands_[size_t(selected_)];
    const double gain =
        HasEditableGain(band.code) ? RoundToTenth(plot_.YToGain(p.y() - grabOffset_.y())) : 0.0;
    band.gainDb = float(std::clamp(gain, double(band.gainMin), double(band.gainMax)));
    band.freqHz = float(std::clamp(plot_.XToFreq(p.x()), double(band.freqMin), double(band.freqMax)));
    Recompute(selected_);
    emit bandChanged(selected_);
}

void CEqPanel::DragRight(QPoint p) {
    EqPanelBand& band = bands_[size_t(selected_)];
    const double perUnit = IsShapeCode(band.code) ? 80 : 12;
    band.q = float(ClampStepQ(band.code, band.q + (p.x() - lastX_) / perUnit));
    lastX_ = p.x();
    Recompute(selected_);
    emit bandChanged(selected_);
}

void CEqPanel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && leftDrag_) ReleaseLeft();
    if (event->button() == Qt::RightButton && rightDrag_) ReleaseRight(event->position().toPoint());
    event->accept();
}

void CEqPanel::ReleaseLeft() {
    leftDrag_ = false;
    if (selected_ < 0)
        emit emptyReleased();
    else if (moved_)
        emit bandChanged(selected_);
    update();
}

void CEqPanel::ReleaseRight(QPoint clientPos) {
    rightDrag_ = false;
    if (selected_ < 0) {
        PopUpCopyPasteMenu(clientPos);
        return;
    }
    emit bandChanged(selected_);
    if (!moved_) PopUpTypeMenu(clientPos);
}

// One notch is 0.1 dB whatever the size of the delta.
void CEqPanel::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    if (selected_ < 0 || delta == 0 || !HasEditableGain(bands_[size_t(selected_)].code)) {
        event->ignore();
        return;
    }
    EqPanelBand& band = bands_[size_t(selected_)];
    band.gainDb = std::clamp(band.gainDb + (delta > 0 ? 0.1f : -0.1f), band.gainMin, band.gainMax);
    Recompute(selected_);
    emit bandChanged(selected_);
    update();
    event->accept();
}

// The pointer left: no band is hovered any more, the selected band's readouts come back.
void CEqPanel::leaveEvent(QEvent* event) {
    hovered_ = -1;
    update();
    QWidget::leaveEvent(event);
}

void CEqPanel::focusInEvent(QFocusEvent* event) {
    update();
    QWidget::focusInEvent(event);
}

void CEqPanel::focusOutEvent(QFocusEvent* event) {
    update();
    QWidget::focusOutEvent(event);
}

// Every key is consumed (Tab and Backtab move the focus before they get here); the editing keys act on the
// selected band.
void CEqPanel::keyPressEvent(QKeyEvent* event) {
    event->accept();
    if (selected_ < 0 || !EditWithKey(event->key(), FineStep(event->modifiers()))) return;
    EqPanelBand& band = bands_[size_t(selected_)];
    band.gainDb = std::clamp(band.gainDb, band.gainMin, band.gainMax);
    band.q = float(ClampStepQ(band.code, band.q));
    band.freqHz = std::clamp(band.freqHz, band.freqMin, band.freqMax);
    Recompute(selected_);
    emit bandChanged(selected_);
    update();
}

// Arrows move the frequency (left/right) and the gain (up/down, bands with a gain); + and - (keypad
// or main keyboard) the Q. Ctrl gives the fine steps. False for any other key.
bool CEqPanel::EditWithKey(int key, bool fine) {
    EqPanelBand& band = bands_[size_t(selected_)];
    switch (key) {
        case Qt::Key_Left:
        case Qt::Key_Right: {
            const double sign = key == Qt::Key_Right ? 1 : -1;
            band.freqHz = float(band.freqHz + sign * (FrequencyStep(band.freqHz) + (fine ? 1 : 0)));
            return true;
        }
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (HasEditableGain(band.code))
                band.gainDb = float(band.gainDb + (key == Qt::Key_Up ? 1 : -1) * (fine ? 0.1 : 0.2));
            return true;
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            band.q = float(band.q + (fine ? 0.01 : 0.1));
            return true;
        case Qt::Key_Minus:
        case Qt::Key_Underscore:
            band.q = float(band.q - (fine ? 0.01 : 0.1));
            return true;
        default:
            return false;
    }
}

}  // namespace dsptune
