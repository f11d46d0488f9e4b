/*
 * Turns a band's code, gain, frequency and Q into one second-order filter section with a0 = 1.
 * compute_biquad first brings Q and frequency into range, then Section picks the formula: the
 * Chebyshev codes work from gain and frequency directly, the others from the angles that AnglesOf
 * prepares. The result is checked last against the single-precision range, and a flat section
 * replaces one that does not fit. The functions share no state.
 */
#include "core/dsp/biquad.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "core/dsp/band_rules.h"
#include "core/dsp/filter_code.h"

namespace dsptune {

namespace {

using std::numbers::pi;

// The quantities every formula starts from.
struct Angles {
    // g is the full linear gain and A its square root: 6 dB gives g = 1.995 and A = 1.413.
    double c, s, alpha, g, A;
};

// q must not be 0, since alpha divides by it; compute_biquad raises it to kBandQMin first.
Angles AnglesOf(double gainDb, double freqHz, double q, double sampleRate) {
    const double w0 = 2.0 * pi * freqHz / sampleRate;
    const double s = std::sin(w0);
    return {std::cos(w0), s, s / (2.0 * q), std::pow(10.0, gainDb / 20.0), std::pow(10.0, gainDb / 40.0)};
}

// Divides every coefficient by a0.
BiquadCoefficients Normalised(double a0, double a1, double a2, double b0, double b1, double b2) {
    return {a1 / a0, a2 / a0, b0 / a0, b1 / a0, b2 / a0};
}

// At 0 dB A is 1, numerator and denominator are equal and the section is flat. At the centre
// frequency the gain is A * A, the full gainDb.
BiquadCoefficients Peaking(const Angles& k) {
    return Normalised(1 + k.alpha / k.A, -2 * k.c, 1 - k.alpha / k.A, 1 + k.alpha * k.A, -2 * k.c,
                      1 - k.alpha * k.A);
}

// The b terms sum to 2g(1 - c) and the a terms to 2(1 - c), so the gain at 0 Hz is g. HighPass
// reaches the same g at Nyquist.
BiquadCoefficients LowPass(const Angles& k) {
    const double b = k.g * (1 - k.c) / 2;
    return Normalised(1 + k.alpha, -2 * k.c, 1 - k.alpha, b, k.g * (1 - k.c), b);
}

BiquadCoefficients HighPass(const Angles& k) {
    const double b = k.g * (1 + k.c) / 2;
    return Normalised(1 + k.alpha, -2 * k.c, 1 - k.alpha, b, -k.g * (1 + k.c), b);
}

// The gain is A * A at 0 Hz and falls to 1 at Nyquist; HighShelf is the reverse. beta equals 2 *
// sqrt(A) * alpha.
BiquadCoefficients LowShelf(const Angles& k, double q) {
    const double A = k.A, c = k.c, beta = std::sqrt(A) * k.s / q;
    return Normalised((A + 1) + (A - 1) * c + beta, -2 * ((A - 1) + (A + 1) * c),
                      (A + 1) + (A - 1) * c - beta, A * ((A + 1) - (A - 1) * c + beta),
                      2 * A * ((A - 1) - (A + 1) * c), A * ((A + 1) - (A - 1) * c - beta));
}

BiquadCoefficients HighShelf(const Angles& k, double q) {
    const double A = k.A, c = k.c, beta = std::sqrt(A) * k.s / q;
    return Normalised((A + 1) - (A - 1) * c + beta, 2 * ((A - 1) - (A + 1) * c), (A + 1) - (A - 1) * c - beta,
                      A * ((A + 1) + (A - 1) * c + beta), -2 * A * ((A - 1) + (A + 1) * c),
                      A * ((A + 1) + (A - 1) * c - beta));
}

// Q plays no part and the second-order terms stay 0. The division by d already makes a0 = 1, so
// Normalised is not called.
BiquadCoefficients FirstOrder(const Angles& k, bool highPass) {
    const double d = 1 + k.c + k.s;
    const double a1 = (k.s - k.c - 1) / d;
    if (highPass) {
        const double b0 = k.g * (1 + k.c) / d;
        return {a1, 0, b0, -b0, 0};
    }
    const double b = k.g * k.s / d;
    return {a1, 0, b, b, 0};
}

BiquadCoefficients Chebyshev(double gainDb, double freqHz, double sampleRate, bool highPass) {
    // The frequency must lie above 0 and below half the sample rate, or the tangent or its inverse
    // is unusable; the clamp to 20..20000 Hz ensures this at 48 kHz.
    const double tangent = std::tan(pi * freqHz / sampleRate);
    // The high-pass is the low-pass with the tangent inverted and, through sign below, a1 and b1
    // negated.
    const double K = highPass ? 1.0 / tangent : tangent;
    const double eps = std::sqrt(std::pow(10.0, 0.01) - 1.0);
    const double sigma = std::sinh(0.5 * std::sqrt(std::log(1.0 / (eps * eps) + 1.0 + 1.0 / eps)));
    const double t = sigma * K;
    const double u = t * t;
    const double r = std::sin(3.0 * pi / 4.0) * K;
    const double v = r * r;
    const double o = 2.0 * t * std::cos(3.0 * pi / 4.0);
    const double w = 1.0 - o + u + v;
    // m is 10^-0.005, about 0.989: the low-pass gain at 0 Hz lies 0.1 dB below gainDb, as does the
    // high-pass gain at Nyquist.
    const double m = std::sqrt(1.0 / (eps * eps + 1.0));
    const double D = std::pow(10.0, gainDb / 20.0) * m * (v + u) / w;
    const double sign = highPass ? -1.0 : 1.0;
    return {sign * 2.0 * (v + u - 1.0) / w, (1.0 + o + u + v) / w, D, sign * 2.0 * D, D};
}

// The numerator is the denominator in reverse order, so the magnitude is 1 at every frequency and
// only the phase changes; the gain is not used.
BiquadCoefficients AllPass(const Angles& k) {
    return Normalised(1 + k.alpha, -2 * k.c, 1 - k.alpha, 1 - k.alpha, -2 * k.c, 1 + k.alpha);
}

// Every coefficient a finite single-precision value, as the processor receives them.
bool FitsSingles(const BiquadCoefficients& k) {
    constexpr double kMax = std::numeric_limits<float>::max();
    // Written as a negated <= because comparisons with NaN are false: NaN fails here just as
    // infinity does.
    for (double value : {k.a1, k.a2, k.b0, k.b1, k.b2})
        if (!(std::abs(value) <= kMax)) return false;
    return true;
}

BiquadCoefficients Section(int code, double gainDb, double freqHz, double q, double sampleRate) {
    if (code == kFilterChebyshevLowPass || code == kFilterChebyshevHighPass)
        return Chebyshev(gainDb, freqHz, sampleRate, code == kFilterChebyshevHighPass);

    const Angles k = AnglesOf(gainDb, freqHz, q, sampleRate);
    switch (code) {
        case kFilterPeq:
            return Peaking(k);
        case kFilterLowPass:
            return LowPass(k);
        case kFilterHighPass:
            return HighPass(k);
        case kFilterLowShelf:
            return LowShelf(k, q);
        case kFilterHighShelf:
            return HighShelf(k, q);
        case kFilterFirstOrderLowPass:
        case kFilterFirstOrderHighPass:
            return FirstOrder(k, code == kFilterFirstOrderHighPass);
        default:
            break;
    }
    // Among the codes with a fixed Q an even one is a low-pass and an odd one a high-pass, the
    // same parity rule as in CrossoverCodesFor.
    if (FixedQ(code)) return code % 2 == 0 ? LowPass(k) : HighPass(k);
    return AllPass(k);
}

}  // namespace

BiquadCoefficients compute_biquad(int code, double gainDb, double freqHz, double q, double sampleRate) {
    // A record from a foreign file or image can carry Q 0 (or less) or a frequency of 0 Hz or at
    // Nyquist, which give NaN or infinite coefficients and curves: the editors' limits stand in.
    const double qUsed = std::max(QUsed(code, q), kBandQMin);
    // A stored 0 Hz is computed as 20 Hz. The gain is passed on unclamped, which is why the result
    // still needs the check below.
    const BiquadCoefficients k = Section(code, gainDb, ClampBandFrequency(freqHz), qUsed, sampleRate);
    // What still does not fit (a gain far above the editors' range, a value that is not a number) is
    // sent and drawn as a flat section rather than as words the processor cannot use.
    return FitsSingles(k) ? k : BiquadCoefficients{};
}

}  // namespace dsptune
