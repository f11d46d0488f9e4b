#pragma once
// The seven-word compressor record and the four settings it is computed from and decoded to.
#include <array>
#include <cstdint>

namespace dsptune {

struct CompressorSettings {
    float threshold = 0;  // dB, 0 or below
    float ratio = 1;      // x:1
    float attack = 1;     // ms
    float release = 1;    // ms
    bool operator==(const CompressorSettings&) const = default;
};

// Words 0..6 as float bits: threshold, 0, 1 - 1/ratio, 20, 0.05, attack and release coefficients.
std::array<uint32_t, 7> EncodeCompressorRecord(const CompressorSettings& settings);
// From the 28 big-endian bytes of the record's words.
CompressorSettings DecodeCompressorRecord(const uint8_t* words);

}  // namespace dsptune
