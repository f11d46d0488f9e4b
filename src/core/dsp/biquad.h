#pragma once
// The biquad section of one band, computed on the PC and sent to the processor.
namespace dsptune {

inline constexpr double kDeviceSampleRate = 48000.0;

// Normalised so that a0 = 1: H(z) = (b0 + b1 z^-1 + b2 z^-2) / (1 + a1 z^-1 + a2 z^-2).
struct BiquadCoefficients {
    double a1 = 0;
    double a2 = 0;
    double b0 = 1;
    double b1 = 0;
    double b2 = 0;
};

// Every code 0..21; code 0 and codes above 21 give an all-pass at the band's frequency and Q.
BiquadCoefficients compute_biquad(int code, double gainDb, double freqHz, double q,
                                  double sampleRate = kDeviceSampleRate);

}  // namespace dsptune
