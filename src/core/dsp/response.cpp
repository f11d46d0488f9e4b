#include "core/dsp/response.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/dsp/band_rules.h"
#include "core/dsp/biquad.h"
#include "core/dsp/eq_sets.h"
#include "core/dsp/filter_code.h"

namespace dsptune {

namespace {

DisplayAxis BuildDisplayAxis() {
    DisplayAxis axis{};
    for (int i = 0; i < kDisplayPoints; ++i) {
        const double f = kDisplayLowHz * std::pow(kDisplayHighHz / kDisplayLowHz, double(i) / kDisplayPoints);
        const double s = std::sin(std::numbers::pi * f / kDeviceSampleRate);
        axis.freqHz[size_t(i)] = f;
        axis.phi[size_t(i)] = s * s;
    }
    return axis;
}

// The axis point under the marker of a band at freqHz on a plot plotWidth pixels wide.
size_t MarkerPoint(double freqHz, int plotWidth) {
    double position =
        plotWidth * std::log10(freqHz / kDisplayLowHz) / std::log10(kDisplayHighHz / kDisplayLowHz);
    if (!(position > 0)) position = 0;  // below the axis, or no frequency at all
    const int x = int(std::min(position, double(plotWidth)));
    const int index = int(x / (plotWidth / double(kDisplayPoints)));
    return size_t(std::min(index, kDisplayPoints - 1));
}

}  // namespace

const DisplayAxis& GetDisplayAxis() {
    static const DisplayAxis axis = BuildDisplayAxis();
    return axis;
}

double biquad_magnitude_db(const BiquadCoefficients& k, double phi) {
    const double b0 = k.b0, b1 = k.b1, b2 = k.b2, a1 = k.a1, a2 = k.a2;
    const double phi2 = phi * phi;
    const double num =
        (b0 + b1 + b2) * (b0 + b1 + b2) - 4 * (b0 * b1 + 4 * b0 * b2 + b1 * b2) * phi + 16 * b0 * b2 * phi2;
    const double den = (1 + a1 + a2) * (1 + a1 + a2) - 4 * (a1 + 4 * a2 + a1 * a2) * phi + 16 * a2 * phi2;
    return 10 * std::log10(num) - 10 * std::log10(den);
}

std::optional<ResponseCurve> band_response(int code, double gainDb, double freqHz, double q, int plotWidth) {
    if (code == kFilterOff) return std::nullopt;
    const BiquadCoefficients k = compute_biquad(code, gainDb, freqHz, q, kDeviceSampleRate);
    const DisplayAxis& axis = GetDisplayAxis();
    ResponseCurve curve;
    for (size_t i = 0; i < curve.size(); ++i) curve[i] = float(biquad_magnitude_db(k, axis.phi[i]));
    // The peak sits where compute_biquad put it, at the frequency inside the editors' limits.
    if (code == kFilterPeq && plotWidth > 0)
        curve[MarkerPoint(ClampBandFrequency(freqHz), plotWidth)] = float(gainDb);
    return curve;
}

std::vector<EqBandRecord> ReadSetRecords(std::span<const uint8_t> eqBlock, int set) {
    std::vector<EqBandRecord> records;
    if (!IsEqSet(set)) return records;
    for (int band = 0; band < kEqSets[size_t(set)].bands; ++band) {
        const size_t offset = size_t(eq_record_offset(set, band));
        if (offset + kBandRecordSize > eqBlock.size()) break;
        records.push_back(decode_band_record(eqBlock.subspan(offset).first<kBandRecordSize>()));
    }
    return records;
}

ResponseCurve total_response(int set, std::span<const EqBandRecord> records, int plotWidth) {
    ResponseCurve total{};
    if (!IsEqSet(set)) return total;
    const size_t count = std::min(records.size(), size_t(kEqSets[size_t(set)].bands));
    for (size_t band = 0; band < count; ++band) {
        const EqBandRecord& r = records[band];
        const bool linkedSection =
            IsChannelSet(set) && band > kCompositeMaster && band <= kCompositeMaster + kCompositeSections;
        const double freqHz = linkedSection ? records[kCompositeMaster].freqHz : r.freqHz;
        const auto curve = band_response(r.code, r.gainDb, freqHz, r.q, plotWidth);
        if (!curve) continue;
        for (size_t i = 0; i < total.size(); ++i) total[i] += (*curve)[i];
    }
    return total;
}

}  // namespace dsptune
