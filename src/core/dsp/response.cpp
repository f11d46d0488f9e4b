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
        axis.phi2[size_t(i)] = s * s * (s * s);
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

// |H|^2 of a biquad written in phi = sin^2(pi f / fs): numerator and denominator are quadratics in phi.
struct PowerTerms {
    double n0, n1, n2, d0, d1, d2;

    explicit PowerTerms(const BiquadCoefficients& k)
        : n0((k.b0 + k.b1 + k.b2) * (k.b0 + k.b1 + k.b2)),
          n1(-4 * (k.b0 * k.b1 + 4 * k.b0 * k.b2 + k.b1 * k.b2)),
          n2(16 * k.b0 * k.b2),
          d0((1 + k.a1 + k.a2) * (1 + k.a1 + k.a2)),
          d1(-4 * (k.a1 + 4 * k.a2 + k.a1 * k.a2)),
          d2(16 * k.a2) {}
    double Numerator(double phi, double phi2) const { return n0 + n1 * phi + n2 * phi2; }
    double Denominator(double phi, double phi2) const { return d0 + d1 * phi + d2 * phi2; }
};

// The most bands whose |H|^2 are multiplied before their logarithm is taken: the products of
// numerators and denominators stay far inside the range of a double even in the deepest stop bands.
constexpr int kBandsPerLogarithm = 8;

}  // namespace

const DisplayAxis& GetDisplayAxis() {
    static const DisplayAxis axis = BuildDisplayAxis();
    return axis;
}

double biquad_magnitude_db(const BiquadCoefficients& k, double phi) {
    const PowerTerms terms(k);
    const double phi2 = phi * phi;
    return 10 * std::log10(terms.Numerator(phi, phi2)) - 10 * std::log10(terms.Denominator(phi, phi2));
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
    const DisplayAxis& axis = GetDisplayAxis();
    std::array<double, kDisplayPoints> db{}, numerator, denominator;
    numerator.fill(1);
    denominator.fill(1);
    int multiplied = 0;
    const auto takeLogarithm = [&] {
        for (size_t i = 0; i < db.size(); ++i) {
            db[i] += 10 * std::log10(numerator[i] / denominator[i]);
            numerator[i] = denominator[i] = 1;
        }
        multiplied = 0;
    };
    const size_t count = std::min(records.size(), size_t(kEqSets[size_t(set)].bands));
    for (size_t band = 0; band < count; ++band) {
        const EqBandRecord& r = records[band];
        if (r.code == kFilterOff) continue;
        const bool linkedSection =
            IsChannelSet(set) && band > kCompositeMaster && band <= kCompositeMaster + kCompositeSections;
        const double freqHz = linkedSection ? records[kCompositeMaster].freqHz : r.freqHz;
        const BiquadCoefficients k = compute_biquad(r.code, r.gainDb, freqHz, r.q, kDeviceSampleRate);
        const PowerTerms terms(k);
        for (size_t i = 0; i < db.size(); ++i) {
            numerator[i] *= terms.Numerator(axis.phi[i], axis.phi2[i]);
            denominator[i] *= terms.Denominator(axis.phi[i], axis.phi2[i]);
        }
        // The point under a PEQ marker carries the band's gain exactly, as in its band_response.
        if (r.code == kFilterPeq && plotWidth > 0) {
            const size_t marker = MarkerPoint(ClampBandFrequency(freqHz), plotWidth);
            db[marker] += r.gainDb - biquad_magnitude_db(k, axis.phi[marker]);
        }
        if (++multiplied == kBandsPerLogarithm) takeLogarithm();
    }
    if (multiplied > 0) takeLogarithm();
    for (size_t i = 0; i < total.size(); ++i) total[i] = float(db[i]);
    return total;
}

}  // namespace dsptune
