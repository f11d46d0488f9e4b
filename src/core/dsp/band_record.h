#pragma once
// The 7-byte band record of the EQ block: gain u16 (0.1 dB steps, 150 = 0 dB), frequency u16 in whole
// hertz, Q u16 (x 1000), filter code u8; multi-byte fields big-endian.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace dsptune {

inline constexpr size_t kBandRecordSize = 7;
using BandRecordBytes = std::array<uint8_t, kBandRecordSize>;

struct EqBandRecord {
    float gainDb = 0;
    float freqHz = 0;
    float q = 0;
    uint8_t code = 0;
};

// No range checks: the editors keep gain, frequency and Q inside their limits. The frequency is cut to
// whole hertz; gain and Q are rounded to the nearest step, the Q taken in single precision (0.251 -> 251).
BandRecordBytes encode_band_record(double gainDb, double freqHz, double q, uint8_t code);
inline BandRecordBytes encode_band_record(const EqBandRecord& band) {
    return encode_band_record(band.gainDb, band.freqHz, band.q, band.code);
}

EqBandRecord decode_band_record(std::span<const uint8_t, kBandRecordSize> bytes);

}  // namespace dsptune
