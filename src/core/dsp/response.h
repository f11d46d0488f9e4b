#pragma once
// Magnitude responses in dB on the 512-point display axis, logarithmic from 18 Hz to 23000 Hz.
#include <array>
#include <optional>
#include <span>
#include <vector>

#include "core/dsp/band_record.h"
#include "core/dsp/biquad.h"

namespace dsptune {

inline constexpr int kDisplayPoints = 512;
inline constexpr double kDisplayLowHz = 18.0;
inline constexpr double kDisplayHighHz = 23000.0;

using ResponseCurve = std::array<float, kDisplayPoints>;

// Point i at 18 * (23000/18)^(i/512), with phi = sin^2(pi f / 48000) of each point and its square,
// computed once.
struct DisplayAxis {
    std::array<double, kDisplayPoints> freqHz;
    std::array<double, kDisplayPoints> phi;
    std::array<double, kDisplayPoints> phi2;
};
const DisplayAxis& GetDisplayAxis();

// The magnitude in dB of a biquad at phi = sin^2(pi f / fs), from |H|^2 written in phi.
double biquad_magnitude_db(const BiquadCoefficients& k, double phi);

// The band's magnitude in dB at every axis point; nothing for code 0 (the band is not drawn and not
// summed). A PEQ band (code 1) has the point under its marker set to its gain exactly, so the drawn peak
// reaches the set value; plotWidth is the plot width in pixels that places the marker (the default puts
// one pixel on each point).
std::optional<ResponseCurve> band_response(int code, double gainDb, double freqHz, double q,
                                           int plotWidth = kDisplayPoints);

// The records of bands 0..bands-1 of a set, decoded from an EQ block (image bytes 0..1421); empty for
// an unknown set, and cut where the block ends.
std::vector<EqBandRecord> ReadSetRecords(std::span<const uint8_t> eqBlock, int set);

// The EQ curve of a set: the point-wise sum of the responses of its bands 0..bands-1 with code != 0
// (fewer when fewer records are given). In a channel EQ the composite's linked sections (slots 10..12)
// take the master's (slot 9) frequency. Not clipped. Equal to the sum of the bands' band_response
// curves within float rounding, at a fraction of the cost: the bands' |H|^2 are multiplied point by
// point and their logarithm taken once for every few bands.
ResponseCurve total_response(int set, std::span<const EqBandRecord> records, int plotWidth = kDisplayPoints);

}  // namespace dsptune
