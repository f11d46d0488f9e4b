#include "core/dsp/response.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "core/dsp/biquad.h"
#include "core/dsp/eq_sets.h"
#include "core/dsp/filter_code.h"

namespace dsptune {
namespace {

double MagnitudeDb(int code, double gainDb, double f0, double q, double f) {
    const BiquadCoefficients k = compute_biquad(code, gainDb, f0, q, kDeviceSampleRate);
    const std::complex<double> z1 = std::polar(1.0, -2 * std::numbers::pi * f / kDeviceSampleRate);
    return 20 *
           std::log10(std::abs((k.b0 + k.b1 * z1 + k.b2 * z1 * z1) / (1.0 + k.a1 * z1 + k.a2 * z1 * z1)));
}

TEST(DisplayAxis, LogarithmicFrom18HzToJustBelow23kHz) {
    const DisplayAxis& axis = GetDisplayAxis();
    EXPECT_DOUBLE_EQ(axis.freqHz.front(), 18.0);
    EXPECT_NEAR(axis.freqHz[256], std::sqrt(18.0 * 23000.0), 1e-9);
    EXPECT_NEAR(axis.freqHz.back(), 23000.0 * std::pow(18.0 / 23000.0, 1.0 / 512), 1e-9);
    EXPECT_LT(axis.freqHz.back(), 23000.0);
}

TEST(BandResponse, OffProducesNothing) {
    EXPECT_FALSE(band_response(kFilterOff, 6, 1000, 1, 512));
}

// The sin^2 form of |H|^2 must agree with the transfer function on the unit circle for every code.
TEST(BandResponse, MatchesTheTransferFunctionForEveryCode) {
    const DisplayAxis& axis = GetDisplayAxis();
    for (int code = 1; code <= kLastFilterCode + 1; ++code) {
        const double gain = code == kFilterPeq         ? 5
                            : code == kFilterLowShelf  ? 6
                            : code == kFilterHighShelf ? -9
                                                       : 0;
        const auto curve = band_response(code, gain, 700, 0.8, 512);
        ASSERT_TRUE(curve) << code;
        for (size_t i = 0; i < curve->size(); i += 7) {
            if (code == kFilterPeq && (*curve)[i] == float(gain)) continue;  // the marker point
            ASSERT_NEAR((*curve)[i], MagnitudeDb(code, gain, 700, 0.8, axis.freqHz[i]), 2e-3)
                << "code " << code << " point " << i;
        }
    }
}

TEST(BandResponse, FlatPeqIsZeroEverywhereIncludingItsPeakPoint) {
    const auto curve = band_response(kFilterPeq, 0, 1000, 1.41, 512);
    ASSERT_TRUE(curve);
    for (float value : *curve) EXPECT_NEAR(value, 0.0f, 1e-6f);
}

// On any plot width exactly one point, the one under the band's marker, carries the set gain.
TEST(BandResponse, PeqPeakPointCarriesTheGainExactly) {
    const DisplayAxis& axis = GetDisplayAxis();
    const double step = axis.freqHz[1] / axis.freqHz[0];
    for (int width : {512, 801, 333, 1920}) {
        for (double f0 : {20.0, 1000.0, 20000.0}) {
            const auto curve = band_response(kFilterPeq, 6.3, f0, 3, width);
            ASSERT_TRUE(curve);
            std::vector<size_t> exact;
            for (size_t i = 0; i < curve->size(); ++i)
                if ((*curve)[i] == 6.3f) exact.push_back(i);
            ASSERT_EQ(exact.size(), 1u) << width << " " << f0;
            EXPECT_LE(axis.freqHz[exact[0]], f0 * 1.0001) << width << " " << f0;
            EXPECT_GT(axis.freqHz[exact[0]], f0 / (step * step * 1.0001)) << width << " " << f0;
        }
    }
}

std::vector<EqBandRecord> FlatBands(size_t count) {
    return std::vector<EqBandRecord>(count, EqBandRecord{0, 1000, 1.41f, kFilterPeq});
}

// Slot 9 low-pass at 100 Hz, slot 10 high-pass stored at 5 kHz: in a channel EQ slot 10 is a linked
// section and takes the master's 100 Hz; in a mic EQ it is a band of its own. Slot 13 and code 0
// bands stay out of the sum.
TEST(TotalResponse, SumsUsedBandsWithCompositeSectionsAtTheMasterFrequency) {
    std::vector<EqBandRecord> records = FlatBands(15);
    records[2] = {4, 250, 2, kFilterPeq};
    records[3] = {12, 3000, 1, kFilterOff};
    records[9] = {0, 100, 0.7f, 18};
    records[10] = {0, 5000, 0.7f, 21};
    records[13] = {12, 500, 1, kFilterPeq};
    const DisplayAxis& axis = GetDisplayAxis();
    const struct {
        int set;
        double sectionHz;
        double peq13Db;
    } cases[] = {{7, 100, 0}, {0, 5000, 12}};
    for (const auto& c : cases) {
        const ResponseCurve total = total_response(c.set, records, 512);
        for (size_t i = 3; i < total.size(); i += 11) {
            const double f = axis.freqHz[i];
            const double expected = MagnitudeDb(kFilterPeq, 4, 250, 2, f) + MagnitudeDb(18, 0, 100, 0.7, f) +
                                    MagnitudeDb(21, 0, c.sectionHz, 0.7, f) +
                                    MagnitudeDb(kFilterPeq, c.peq13Db, 500, 1, f);
            ASSERT_NEAR(total[i], expected, 5e-3) << "set " << c.set << " point " << i;
        }
    }
}

// The total multiplies the bands' |H|^2 and takes few logarithms; it must stay within float rounding
// of the point-wise sum of the bands' own curves, PEQ marker points included, in deep stop bands (steep
// low- and high-passes at the axis ends), with many peaks stacked on one point, and on any plot width.
TEST(TotalResponse, AgreesWithTheSumOfTheBandCurves) {
    std::vector<EqBandRecord> mixed;
    for (int band = 0; band < 15; ++band)
        mixed.push_back({float(band % 7 * 5 - 15), float(20 * std::pow(1.6, band)), 0.3f + band, kFilterPeq});
    mixed[1] = {0, 20000, 2, kFilterLowPass};
    mixed[4] = {0, 20, 2, kFilterHighPass};
    mixed[6] = {-15, 20, 0.1f, kFilterLowShelf};
    mixed[11] = {15, 20000, 0.1f, kFilterHighShelf};
    mixed[12] = {3, 1000, 1, kFilterOff};
    std::vector<EqBandRecord> stopBands(15, EqBandRecord{0, 20, 2, kFilterLowPass});
    for (size_t band = 0; band < 15; band += 2) stopBands[band] = {0, 20000, 2, kFilterHighPass};
    const std::vector<EqBandRecord> stacked(15, EqBandRecord{15, 1000, 30, kFilterPeq});
    std::vector<EqBandRecord> channel = mixed;
    channel[9] = {0, 120, 0.7f, 18};
    channel[10] = {0, 7000, 0.7f, 20};
    const struct {
        const char* name;
        int set;
        const std::vector<EqBandRecord>& records;
    } cases[] = {{"mixed", 0, mixed},
                 {"stop bands", 1, stopBands},
                 {"stacked", 0, stacked},
                 {"channel composite", 7, channel},
                 {"echo", 2, mixed}};
    for (const auto& c : cases) {
        for (int width : {512, 801, 1920}) {
            const ResponseCurve total = total_response(c.set, c.records, width);
            const size_t bands = std::min(c.records.size(), size_t(kEqSets[size_t(c.set)].bands));
            ResponseCurve sum{}, magnitude{};
            for (size_t band = 0; band < bands; ++band) {
                const EqBandRecord& r = c.records[band];
                const bool section = IsChannelSet(c.set) && band >= 10 && band <= 12;
                const auto curve =
                    band_response(r.code, r.gainDb, section ? c.records[9].freqHz : r.freqHz, r.q, width);
                if (!curve) continue;
                for (size_t i = 0; i < sum.size(); ++i) {
                    sum[i] += (*curve)[i];
                    magnitude[i] += std::abs((*curve)[i]);
                }
            }
            for (size_t i = 0; i < total.size(); ++i)
                ASSERT_NEAR(total[i], sum[i], 1e-6f * (magnitude[i] + 1))
                    << c.name << " " << width << " " << i;
        }
    }
}

TEST(TotalResponse, CountsOnlyTheSetsBands) {
    std::vector<EqBandRecord> records = FlatBands(15);
    records[7] = {9, 1000, 1, kFilterPeq};  // beyond the 7 bands of Echo A
    records[1] = {-3, 1000, 1, kFilterPeq};
    const ResponseCurve total = total_response(2, records, 512);
    const auto single = band_response(kFilterPeq, -3, 1000, 1, 512);
    for (size_t i = 0; i < total.size(); ++i) ASSERT_NEAR(total[i], (*single)[i], 1e-6f) << i;
    for (float value : total_response(16, records, 512)) EXPECT_EQ(value, 0.0f);
}

}  // namespace
}  // namespace dsptune
