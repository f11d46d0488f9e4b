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
