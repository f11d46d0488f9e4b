#include "core/dsp/biquad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

#include "core/dsp/filter_code.h"

namespace dsptune {
namespace {

constexpr double kFs = 48000;

// |H| in dB at f, evaluated on the unit circle.
double MagnitudeDb(const BiquadCoefficients& k, double f) {
    const std::complex<double> z1 = std::polar(1.0, -2 * std::numbers::pi * f / kFs);
    const std::complex<double> h = (k.b0 + k.b1 * z1 + k.b2 * z1 * z1) / (1.0 + k.a1 * z1 + k.a2 * z1 * z1);
    return 20 * std::log10(std::abs(h));
}

double Db(double ratio) {
    return 20 * std::log10(ratio);
}

struct MagnitudeCase {
    const char* what;
    int code;
    double gainDb, f0, q, at, expectedDb;
};

// Magnitudes the filter shapes must have whatever the formula: a second-order pass filter has |H| = Q at
// its corner, a first-order one -3 dB, a shelf reaches its gain at the far end, a peak at its centre.
TEST(ComputeBiquad, MagnitudesAtKnownPoints) {
    const double nyquist = kFs / 2;
    const MagnitudeCase cases[] = {
        {"LP at f0", kFilterLowPass, 0, 1000, 1.7, 1000, Db(1.7)},
        {"HP at f0", kFilterHighPass, 0, 2500, 0.5, 2500, Db(0.5)},
        {"LP gain g", kFilterLowPass, 6, 1000, 0.707, 0, 6},
        {"HP at Nyquist", kFilterHighPass, 0, 300, 0.707, nyquist, 0},
        {"PEQ centre", kFilterPeq, -7.5, 800, 4, 800, -7.5},
        {"PEQ far away", kFilterPeq, 12, 800, 4, 0, 0},
        {"LS at DC", kFilterLowShelf, 6, 200, 0.707, 0, 6},
        {"LS at Nyquist", kFilterLowShelf, 6, 200, 0.707, nyquist, 0},
        {"HS at Nyquist", kFilterHighShelf, 3, 5000, 0.707, nyquist, 3},
        {"HS at DC", kFilterHighShelf, -6, 3000, 0.707, 0, 0},
        {"first-order LP at f0", kFilterFirstOrderLowPass, 0, 700, 5, 700, Db(std::sqrt(0.5))},
        {"first-order HP at f0", kFilterFirstOrderHighPass, 0, 700, 5, 700, Db(std::sqrt(0.5))},
        {"first-order LP DC", kFilterFirstOrderLowPass, 0, 700, 5, 0, 0},
        {"code 8 at f0", 8, 0, 1000, 9, 1000, Db(1 / std::sqrt(3.0))},
        {"code 13 at f0", 13, 0, 1000, 9, 1000, Db(std::sqrt(0.5))},
        {"code 14 at f0", 14, 0, 1000, 9, 1000, 0},
        {"code 17 at f0", 17, 0, 1000, 9, 1000, Db(0.5)},
        {"code 18 at f0", 18, 0, 1000, 9, 1000, Db(1.3065630)},
        {"code 21 at f0", 21, 0, 1000, 9, 1000, Db(0.5411961)},
        {"Chebyshev LP ripple at DC", kFilterChebyshevLowPass, 0, 1000, 9, 0, -0.1},
        {"Chebyshev HP ripple at Nyquist", kFilterChebyshevHighPass, 0, 1000, 9, nyquist, -0.1},
        // Its damping comes from sigma = sinh(sqrt(ln(1/eps^2 + 1 + 1/eps)) / 2): a 1 kHz section reaches
        // +0.23 dB at 700 Hz.
        {"Chebyshev LP overshoot", kFilterChebyshevLowPass, 0, 1000, 9, 700, 0.2308337},
        {"all-pass code 0", kFilterOff, 12, 1000, 0.7, 900, 0},
        {"all-pass code 22", 22, 12, 1000, 0.7, 3000, 0},
        {"all-pass code 255", 255, 0, 1000, 0.7, 10, 0},
    };
    for (const MagnitudeCase& c : cases) {
        const BiquadCoefficients k = compute_biquad(c.code, c.gainDb, c.f0, c.q, kFs);
        EXPECT_NEAR(MagnitudeDb(k, c.at), c.expectedDb, 1e-6) << c.what;
    }
}

TEST(ComputeBiquad, HighShelfReachesItsGainHigh) {
    const BiquadCoefficients k = compute_biquad(kFilterHighShelf, 3, 5000, 0.707, kFs);
    EXPECT_NEAR(MagnitudeDb(k, 20000), 3, 0.05);
    EXPECT_NEAR(MagnitudeDb(k, 5000), 1.5, 1e-6);  // half the gain in dB at the corner
}

TEST(ComputeBiquad, FlatPeqIsUnity) {
    const BiquadCoefficients k = compute_biquad(kFilterPeq, 0, 1234, 1.41, kFs);
    EXPECT_EQ(k.b0, 1.0);
    EXPECT_EQ(k.b1, k.a1);
    EXPECT_EQ(k.b2, k.a2);
}

TEST(ComputeBiquad, LowPassDcGainIsOne) {
    for (int code : {int(kFilterLowPass), 8, 12, 14, 16, 18, 20}) {
        const BiquadCoefficients k = compute_biquad(code, 0, 150, 0.9, kFs);
        EXPECT_NEAR((k.b0 + k.b1 + k.b2) / (1 + k.a1 + k.a2), 1.0, 1e-9) << code;
    }
}

// A Q of 0 from a foreign record must not reach the processor as NaN: it acts as the smallest Q.
TEST(ComputeBiquad, ZeroQActsAsTheSmallestQ) {
    for (int code : {int(kFilterPeq), int(kFilterLowPass), int(kFilterHighShelf)}) {
        const BiquadCoefficients zero = compute_biquad(code, 6, 1000, 0, kFs);
        const BiquadCoefficients least = compute_biquad(code, 6, 1000, 0.1, kFs);
        EXPECT_EQ(zero.a1, least.a1) << code;
        EXPECT_EQ(zero.b0, least.b0) << code;
        EXPECT_TRUE(std::isfinite(zero.a2) && std::isfinite(zero.b2)) << code;
    }
}

// Likewise a frequency outside 20..20000 Hz (0 Hz, Nyquist, the largest record value) acts as the
// nearest limit.
TEST(ComputeBiquad, FrequencyOutsideTheLimitsActsAsTheNearestLimit) {
    const struct {
        int code;
        double freqHz, limitHz;
    } cases[] = {{kFilterChebyshevHighPass, 0, 20}, {kFilterLowPass, 0, 20},
                 {kFilterHighPass, 24000, 20000},   {kFilterFirstOrderLowPass, 0, 20},
                 {kFilterPeq, 65535, 20000},        {kFilterLowShelf, -5, 20}};
    for (const auto& c : cases) {
        const BiquadCoefficients outside = compute_biquad(c.code, 3, c.freqHz, 0.7, kFs);
        const BiquadCoefficients limit = compute_biquad(c.code, 3, c.limitHz, 0.7, kFs);
        EXPECT_EQ(outside.a1, limit.a1) << c.code << " at " << c.freqHz;
        EXPECT_EQ(outside.a2, limit.a2) << c.code << " at " << c.freqHz;
        EXPECT_EQ(outside.b0, limit.b0) << c.code << " at " << c.freqHz;
        EXPECT_EQ(outside.b1, limit.b1) << c.code << " at " << c.freqHz;
        EXPECT_EQ(outside.b2, limit.b2) << c.code << " at " << c.freqHz;
    }
}

// Fixed-Q codes ignore the band's Q and the first-order and Chebyshev codes have none.
TEST(ComputeBiquad, FixedShapesIgnoreBandQ) {
    for (int code = 6; code <= kLastFilterCode; ++code) {
        const BiquadCoefficients a = compute_biquad(code, 0, 800, 0.3, kFs);
        const BiquadCoefficients b = compute_biquad(code, 0, 800, 1.9, kFs);
        EXPECT_EQ(a.a1, b.a1) << code;
        EXPECT_EQ(a.a2, b.a2) << code;
        EXPECT_EQ(a.b0, b.b0) << code;
    }
}

}  // namespace
}  // namespace dsptune
