/*
 * Computes the compressor record from threshold, ratio, attack and release, and recovers these
 * four from its bytes; decoding skips the constant words.
 */
#include "core/dsp/compressor_record.h"

#include <cmath>

#include "core/dsp/bytes.h"

namespace dsptune {

namespace {

constexpr double kSamplesPerMs = 48;  // the processor runs at 48 kHz

// 1 - exp(-1 / (48 * ms)): the one-pole smoothing coefficient of a time constant.
float TimeCoefficient(float ms) {
    return float(1 - std::exp(-1 / (kSamplesPerMs * ms)));
}

// Solves TimeCoefficient for ms: 1 ms encodes to about 0.0206, which decodes to 1 ms again.
float TimeConstant(float coefficient) {
    return float(-1 / (kSamplesPerMs * std::log(1 - double(coefficient))));
}

}  // namespace

std::array<uint32_t, 7> EncodeCompressorRecord(const CompressorSettings& settings) {
    // ratio must not be 0. A ratio of 4 stores 1 - 0.25 = 0.75.
    const float inverseRatio = 1.0f / settings.ratio;
    return {FloatBits(settings.threshold),
            0,
            FloatBits(1.0f - inverseRatio),
            FloatBits(20.0f),
            FloatBits(0.05f),
            FloatBits(TimeCoefficient(settings.attack)),
            FloatBits(TimeCoefficient(settings.release))};
}

CompressorSettings DecodeCompressorRecord(const uint8_t* words) {
    CompressorSettings settings;
    settings.threshold = GetFloat(words);
    // Word 2 starts at byte 8; 0.75 gives 1 / 0.25 = 4.
    settings.ratio = float(1 / (1 - double(GetFloat(words + 8))));
    settings.attack = TimeConstant(GetFloat(words + 20));
    settings.release = TimeConstant(GetFloat(words + 24));
    return settings;
}

}  // namespace dsptune
