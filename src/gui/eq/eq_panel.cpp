// The band values of the EQ panel and the operations its owner calls.
#include "gui/eq/eq_panel.h"

#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

#include "core/dsp/band_rules.h"
#include "core/dsp/crossover_family.h"
#include "core/dsp/eq_sets.h"
#include "core/dsp/filter_code.h"

namespace dsptune {

CEqPanel::CEqPanel(QWidget* parent) : QWidget(parent) {
    setProperty("ctrlId", kEqPanelCtrlId);
    setObjectName(QStringLiteral("ctrl%1").arg(kEqPanelCtrlId));
    setAttribute(Qt::WA_OpaquePaintEvent);  // every pixel is painted: no background erase
    setMouseTracking(true);                 // hover readouts
    setFocusPolicy(Qt::StrongFocus);        // the editing keys work once Tab or a click reaches it
    setAccessibleName(QStringLiteral("EQ"));
    // The index selects a band's number and colour when it is painted, so SetEqSet has to put it
    // back after resetting a slot.
    for (int b = 0; b < kEqPanelSlots; ++b) bands_[size_t(b)].index = b;
    plot_ = EqPlot::ForClient(size());
}

// Brings stale curves up to date before handing out the band. An index outside the slots is
// clamped to the nearest one, so 45 reads slot 39.
const EqPanelBand& CEqPanel::Band(int band) const {
    RefreshResponses();
    return bands_[size_t(std::clamp(band, 0, kEqPanelSlots - 1))];
}

bool CEqPanel::IsCompositeMaster(int band) const {
    return IsSlot(band) && bands_[size_t(band)].linkedCount == kCompositeSections;
}

// A composite master's own code comes first, followed by its sections' codes in link order; the
// four are then looked up as one shape.
int CEqPanel::DisplayType(int band) const {
    if (!IsSlot(band)) return 0;
    const EqPanelBand& b = bands_[size_t(band)];
    if (!IsCompositeMaster(band)) return b.code;
    CrossoverCodes codes{uint8_t(b.code)};
    for (int k = 0; k < kCompositeSections; ++k)
        codes[size_t(k + 1)] = uint8_t(Band(b.links[size_t(k)]).code);
    const CrossoverShape shape = LookupCrossover(codes);
    return shape.matched ? shape.type : 0;
}

void CEqPanel::SetEqSet(int set) {
    if (!IsEqSet(set)) return;
    set_ = set;
    const std::span<const int> frequencies = ResetFrequencies(set);
    bandCount_ = int(frequencies.size());
    for (int b = 0; b < kEqPanelSlots; ++b) {
        EqPanelBand& band = bands_[size_t(b)];
        band = EqPanelBand{};
        band.index = b;
        // Slots past the set's count are left at the struct's defaults and are not recomputed
        // below.
        if (b >= bandCount_) continue;
        band.freqHz = float(frequencies[size_t(b)]);
        band.q = float(kPeqDefaultQ);
    }
    if (IsChannelSet(set)) {
        EqPanelBand& master = bands_[kCompositeMaster];
        master.linkedCount = kCompositeSections;
        for (int k = 0; k < kCompositeSections; ++k) {
            master.links[size_t(k)] = kCompositeMaster + 1 + k;
            // Hidden before the first Recompute, so PlaceMarker passes the sections over and their
            // markers stay at -10000, out of reach of the hit tests.
            bands_[size_t(kCompositeMaster + 1 + k)].visible = false;
        }
    }
    selected_ = hovered_ = -1;
    // Runs after the links are set, because the master passes its frequency on to its sections
    // here.
    for (int b = 0; b < bandCount_; ++b) Recompute(b);
    update();
}

void CEqPanel::SetBandType(int band, int code) {
    if (!IsSlot(band)) return;
    EqPanelBand& b = bands_[size_t(band)];
    b.code = code;
    if (code == kFilterPeq) b.q = float(kPeqDefaultQ);
    if (IsShapeCode(code)) {
        SetBandGain(band, 0);
        b.q = float(kShapeDefaultQ);
    }
    Recompute(band);
    update();
}

void CEqPanel::SetBandGain(int band, double gainDb) {
    if (!IsSlot(band)) return;
    EqPanelBand& b = bands_[size_t(band)];
    // The limits depend on the code the band has at this moment, so a new type has to be stored
    // before its gain.
    b.gainDb = float(ClampBandGain(b.code, gainDb));
    Recompute(band);
    update();
}

void CEqPanel::SetBandQ(int band, double q) {
    // A Q of practically zero leaves the band as it was, while a small one such as 0.05 is raised
    // to 0.1.
    if (!IsSlot(band) || std::fabs(q) < 1e-7) return;
    EqPanelBand& b = bands_[size_t(band)];
    b.q = float(ClampSetQ(b.code, q));
    Recompute(band);
    update();
}

void CEqPanel::SetBandFrequency(int band, double freqHz) {
    if (!IsSlot(band) || freqHz == 0) return;
    bands_[size_t(band)].freqHz = float(ClampBandFrequency(freqHz));
    Recompute(band);
    update();
}

void CEqPanel::ApplyMenuType(int band, int type) {
    if (!IsSlot(band) || type < 0 || type >= kUserFilterCodes) return;
    if (!IsCompositeMaster(band)) {
        SetBandType(band, type);
        return;
    }
    // Done here because SetBandType resets the gain for codes 2..5 but not for composite codes
    // such as 18 or 19.
    SetBandGain(band, 0);
    const CrossoverCodes codes = CompositeCodesForType(type);
    SetBandType(band, codes[0]);
    for (int k = 0; k < kCompositeSections; ++k)
        SetBandType(bands_[size_t(band)].links[size_t(k)], codes[size_t(k + 1)]);
}

void CEqPanel::ApplyCrossoverFamily(int band, int family) {
    if (!IsCompositeMaster(band)) return;
    SetBandGain(band, 0);
    // Looked up before SetBandType overwrites the master's code, whose parity picks the variant:
    // 18 leads to the low-pass codes, 19 to the high-pass ones.
    const CrossoverCodes codes = CrossoverCodesFor(family, bands_[size_t(band)].code);
    SetBandType(band, codes[0]);
    for (int k = 0; k < kCompositeSections; ++k)
        SetBandType(bands_[size_t(band)].links[size_t(k)], codes[size_t(k + 1)]);
}

void CEqPanel::SetBypass(bool bypass) {
    bypass_ = bypass;
    update();
}

void CEqPanel::SetCurveColour(QRgb argb) {
    curveColour_ = argb;
    update();
}

void CEqPanel::SetLanguage(int language) {
    // The value indexes the text pairs of the menus and the painting, so anything but 0 becomes 1.
    language_ = language == 0 ? 0 : 1;
    update();
}

// A composite master first hands its frequency to its sections; every band also moves its marker.
void CEqPanel::Recompute(int band) {
    EqPanelBand& b = bands_[size_t(band)];
    for (int k = 0; k < b.linkedCount; ++k) {
        EqPanelBand& section = bands_[size_t(b.links[size_t(k)])];
        // Just the frequency is shared; a section keeps its own code, gain and Q.
        section.freqHz = b.freqHz;
        MarkChanged(section);
    }
    MarkChanged(b);
}

// The curve can wait until it is read, but the marker moves at once because hit testing uses its
// position between paints.
void CEqPanel::MarkChanged(EqPanelBand& band) {
    band.responseStale = true;
    PlaceMarker(band);
}

// Code 0 keeps the previous curve: such a band is neither drawn nor summed.
void CEqPanel::RefreshResponses() const {
    for (const EqPanelBand& band : bands_) {
        if (!band.responseStale) continue;
        // Cleared before the outcome is known, so a band that yields no curve is not tried again
        // at each read.
        band.responseStale = false;
        if (auto curve = band_response(band.code, band.gainDb, band.freqHz, band.q, plot_.width))
            band.response = *curve;
    }
}

void CEqPanel::PlaceMarker(EqPanelBand& band) const {
    if (!band.visible) return;
    // Whole pixels relative to the plot: with a plot 300 px high, +3 dB gives (15 - 3) * 300 / 30
    // = 120.
    band.markerX = int(plot_.FreqToX(band.freqHz));
    band.markerY = int(plot_.GainToY(band.gainDb));
}

// The peak point of a PEQ depends on the plot width, so every band is recomputed.
void CEqPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The new plot has to be stored before Recompute, which places the markers with it.
    plot_ = EqPlot::ForClient(event->size());
    for (int b = 0; b < bandCount_; ++b) Recompute(b);
    update();
}

void CEqPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Render(painter);
}

}  // namespace dsptune
