/*
 * Computes the summed response of seven filter bands at 56 log-spaced frequencies and paints it
 * over a grid shared through the pixmap cache. The band setters only store a value and flag the
 * band. The next paint or TotalDb call recomputes the flagged bands and then the whole sum, so a
 * run of setters costs one computation. Setting a band's code can overwrite its gain and Q, which
 * makes the code the first thing to set. Grid and curve share the same area and level mapping and
 * must keep the same frequency scale, or the curve no longer lines up with the grid.
 */
#include "gui/eq/small_eq_panel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <cmath>
#include <numbers>
#include <optional>

#include "core/dsp/biquad.h"
#include "core/dsp/filter_code.h"
#include "core/dsp/response.h"
#include "gui/widgets/control_id.h"

namespace dsptune {

namespace {

// Both the gain clamp and the half height of the plot. DrawGrid writes its -15 and 15 out as
// literals, so the two have to change together.
constexpr double kRangeDb = 15;
constexpr double kDecades = 3.4;  // 10 Hz .. 10^4.4 Hz across the width
constexpr double kMinHz = 20, kMaxHz = 20000;
// The list has to grow with kBands: entries left out would be zero-filled and start their bands at
// 0 Hz.
constexpr std::array<int, CSmallEqPanel::kBands> kDefaultHz{31, 62, 125, 250, 500, 1000, 2000};
constexpr int kBandPass = 6;
constexpr int kNotch = 7;

// Lets the frequency and Q setters treat zero as "no value" and keep what the band already has; a
// zero Q would otherwise reach the division by 2 * q below.
bool NearZero(double value) {
    return std::fabs(value) < 1e-7;
}

// The thumbnail's own sections: the device formulas for codes 1..5 (pass filters without gain), plus a
// band-pass and a notch. Nothing for code 0 and codes above 7.
std::optional<BiquadCoefficients> ThumbnailBiquad(int code, double gainDb, double freqHz, double q) {
    switch (code) {
        case kFilterPeq:
        case kFilterLowShelf:
        case kFilterHighShelf:
            return compute_biquad(code, gainDb, freqHz, q);
        // The gain is dropped here as well as in SetBandCode, because a later SetBandGain, as in
        // LoadBand, can store one again for a pass filter.
        case kFilterLowPass:
        case kFilterHighPass:
            return compute_biquad(code, 0, freqHz, q);
        case kBandPass:
        case kNotch: {
            // Both filters share one denominator, and dividing by a0 normalises it. The feedback
            // terms come first in the result. At freqHz the band-pass has a gain of exactly 1 (0
            // dB), while the notch numerator becomes zero.
            const double w0 = 2 * std::numbers::pi * freqHz / kDeviceSampleRate;
            const double alpha = std::sin(w0) / (2 * q), a0 = 1 + alpha, c = std::cos(w0);
            const bool notch = code == kNotch;
            const double b0 = notch ? 1 : alpha, b1 = notch ? -2 * c : 0, b2 = notch ? 1 : -alpha;
            return BiquadCoefficients{-2 * c / a0, (1 - alpha) / a0, b0 / a0, b1 / a0, b2 / a0};
        }
        // ComputeBand turns the empty result into 0 dB at every point, so such a band adds nothing
        // to the sum.
        default:
            return std::nullopt;
    }
}

// Halves go upwards for both signs: 0.25 becomes 0.3, but -0.25 becomes -0.2.
double RoundTenth(double db) {
    return std::floor(db * 10 + 0.5) / 10;
}

constexpr QRgb kFineLine = 0xFF171717, kThirdLine = 0xFF404040, kEdgeLine = 0xFF808080;

}  // namespace

CSmallEqPanel::CSmallEqPanel(int ctrlId, QWidget* parent) : QWidget(parent), ctrlId_(ctrlId) {
    TagControl(this, ctrlId);
    // Qt does not clear the background before a paint, so paintEvent has to cover the whole
    // widget; the grid pixmap does that.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);  // Space or Enter opens it like a click
    for (int b = 0; b < kBands; ++b) bands_[size_t(b)].freqHz = kDefaultHz[size_t(b)];
}

int CSmallEqPanel::PointFrequency(int point) {
    return int(10 * std::pow(10.0, kDecades * point / kPoints));
}

// Static, so that the grid can be drawn from a size alone and still match the area the curve uses.
QRectF CSmallEqPanel::AreaOf(const QRect& rect) {
    return QRectF(rect).adjusted(kMargin, kMargin, -kMargin, -kMargin);
}

QRectF CSmallEqPanel::Area() const {
    return AreaOf(rect());
}

// 0 dB is the middle and positive levels go up: an area 60 px high has 2 px per dB. Nothing is
// clamped, so two bands of +10 dB add up to a point 10 px above the area.
double CSmallEqPanel::LevelYIn(const QRectF& area, double db) {
    return area.top() + area.height() / 2 - db * area.height() / (2 * kRangeDb);
}

double CSmallEqPanel::LevelY(double db) const {
    return LevelYIn(Area(), db);
}

// Brings pending changes up to date first, so a value read right after a setter is current. The
// point must be in 0..kPoints-1.
double CSmallEqPanel::TotalDb(int point) const {
    RefreshCurves();
    return totalDb_[size_t(point)];
}

void CSmallEqPanel::ComputeBand(Band& band) {
    const auto k = ThumbnailBiquad(band.code, band.gainDb, band.freqHz, band.q);
    for (int o = 0; o < kPoints; ++o) {
        // s * s is the squared sine of half the angular frequency, the form in which the magnitude
        // function takes the frequency.
        const double s = std::sin(std::numbers::pi * PointFrequency(o) / kDeviceSampleRate);
        band.db[size_t(o)] = float(k ? biquad_magnitude_db(*k, s * s) : 0.0);
    }
}

// The changed bands' levels, then the total: each band's level rounded to 0.1 dB before the sum.
void CSmallEqPanel::RefreshCurves() const {
    // Works on mutable members because the const reader TotalDb calls it too. Bands start out
    // flagged, so the first call computes all of them.
    bool changed = false;
    for (Band& band : bands_) {
        if (!band.changed) continue;
        ComputeBand(band);
        band.changed = false;
        changed = true;
    }
    if (!changed) return;
    // The sum is rebuilt from all bands instead of adjusted by the difference, so no error builds
    // up over many edits. Because of the rounding, 0.04 dB from each of seven bands totals 0, not
    // 0.28.
    for (size_t o = 0; o < kPoints; ++o) {
        double sum = 0;
        for (const Band& band : bands_) sum += RoundTenth(band.db[o]);
        totalDb_[o] = sum;
    }
}

// Expects a band index the caller has already checked.
void CSmallEqPanel::MarkChanged(int band) {
    bands_[size_t(band)].changed = true;
    update();
}

void CSmallEqPanel::SetBandCode(int band, int code) {
    if (band < 0 || band >= kBands) return;
    Band& b = bands_[size_t(band)];
    b.code = code;
    if (code == kFilterPeq) b.q = 1.41;
    if (code == kFilterLowPass || code == kFilterHighPass) {
        b.gainDb = 0;
        b.q = 0.7;
    }
    MarkChanged(band);
}

void CSmallEqPanel::SetBandFrequency(int band, double freqHz) {
    // The zero test has to come before the clamp, which would turn 0 into 20 Hz.
    if (band < 0 || band >= kBands || NearZero(freqHz)) return;
    bands_[size_t(band)].freqHz = qBound(kMinHz, freqHz, kMaxHz);
    MarkChanged(band);
}

void CSmallEqPanel::SetBandGain(int band, double gainDb) {
    if (band < 0 || band >= kBands) return;
    bands_[size_t(band)].gainDb = qBound(-kRangeDb, gainDb, kRangeDb);
    MarkChanged(band);
}

void CSmallEqPanel::SetBandQ(int band, double q) {
    if (band < 0 || band >= kBands || NearZero(q)) return;
    bands_[size_t(band)].q = q;
    MarkChanged(band);
}

// The code goes first because it may reset gain and Q, which the record's own values then replace.
// A record with code 1 and Q 0 ends up with the 1.41 set by the code.
void CSmallEqPanel::LoadBand(int band, const EqBandRecord& record) {
    SetBandCode(band, record.code);
    SetBandFrequency(band, record.freqHz);
    SetBandGain(band, record.gainDb);
    SetBandQ(band, record.q);
}

void CSmallEqPanel::SetBypass(bool bypass) {
    bypass_ = bypass;
    update();
}

void CSmallEqPanel::SetCurveColour(QRgb argb) {
    curveColour_ = argb;
    update();
}

// Every thumbnail of a size draws the same grid: it is drawn once per size and kept in the pixmap cache.
QPixmap CSmallEqPanel::Grid(QSize size) {
    // The size is the whole key, so anything else that DrawGrid came to depend on would have to be
    // added to it.
    const QString key = QStringLiteral("dsptune-thumbnail-grid-%1x%2").arg(size.width()).arg(size.height());
    QPixmap grid;
    if (QPixmapCache::find(key, &grid)) return grid;
    grid = DrawGrid(size);
    QPixmapCache::insert(key, grid);
    return grid;
}

QPixmap CSmallEqPanel::DrawGrid(QSize size) {
    QPixmap grid(size);
    grid.fill(QColor(20, 20, 20));
    QPainter p(&grid);
    const QRectF a = AreaOf(QRect(QPoint(0, 0), size));
    auto horizontal = [&](int db, QRgb colour) {
        p.setPen(QPen(QColor::fromRgba(colour), 1));
        p.drawLine(QPointF(a.left(), LevelYIn(a, db)), QPointF(a.right(), LevelYIn(a, db)));
    };
    // Later lines paint over earlier ones: the fine lines first, then every third, and the two
    // edges last.
    for (int db = -15; db <= 15; ++db) horizontal(db, kFineLine);
    for (int db = -15; db <= 15; db += 3) horizontal(db, kThirdLine);
    horizontal(-15, kEdgeLine);
    horizontal(15, kEdgeLine);

    p.setPen(QPen(QColor::fromRgba(kThirdLine), 1));
    auto vertical = [&](double hz) {
        // The inverse of PointFrequency: 100 Hz lies at (2 - 1) / 3.4, about 29% of the width.
        const double x = a.left() + (std::log10(hz) - 1) * a.width() / kDecades;
        p.drawLine(QPointF(x, a.top()), QPointF(x, a.bottom()));
    };
    for (int decade = 10; decade <= 1000; decade *= 10)
        for (int step = 1; step <= 9; ++step) vertical(decade * step);
    vertical(10000);
    vertical(20000);
    return grid;
}

void CSmallEqPanel::paintEvent(QPaintEvent*) {
    // Has to run before totalDb_ is read directly below.
    RefreshCurves();
    if (grid_.size() != size()) grid_ = Grid(size());
    QPainter p(this);
    p.drawPixmap(0, 0, grid_);

    const QRectF a = Area();
    std::array<QPointF, kPoints> curve;
    for (int o = 0; o < kPoints; ++o)
        curve[size_t(o)] = QPointF(a.left() + o * a.width() / kPoints, LevelY(totalDb_[size_t(o)]));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor::fromRgba(curveColour_), 1.7));
    p.drawPolyline(curve.data(), int(curve.size()));

    if (bypass_) {
        QFont font(QStringLiteral("黑体"));
        font.setPixelSize(32);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("PASS"));
    }
    if (hasFocus()) {
        // Smoothing is switched off again so that the one-pixel frame stays sharp. The inset
        // leaves two pixels free on each side, clear of the hover frame.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(QColor(Qt::white), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect().adjusted(2, 2, -3, -3));
    }
    if (hovered_) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(QColor(0, 255, 255), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void CSmallEqPanel::resizeEvent(QResizeEvent*) {
    grid_ = QPixmap();
    update();
}

void CSmallEqPanel::enterEvent(QEnterEvent*) {
    hovered_ = true;
    update();
}

void CSmallEqPanel::leaveEvent(QEvent*) {
    hovered_ = false;
    update();
}

void CSmallEqPanel::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)
        emit clicked(ctrlId_);
    else
        QWidget::keyPressEvent(event);
}

void CSmallEqPanel::focusInEvent(QFocusEvent* event) {
    update();
    QWidget::focusInEvent(event);
}

void CSmallEqPanel::focusOutEvent(QFocusEvent* event) {
    update();
    QWidget::focusOutEvent(event);
}

// Releasing the button outside the widget gives no click, so a press can be abandoned by dragging
// away.
void CSmallEqPanel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked(ctrlId_);
}

}  // namespace dsptune
