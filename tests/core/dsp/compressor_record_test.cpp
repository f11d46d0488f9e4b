/*
 * Checks the conversion between compressor settings and seven 32-bit words. Word 0 is the
 * threshold as a float, word 2 is 1 - 1/ratio, and words 5 and 6 are smoothing coefficients for
 * attack and release at 48 kHz. Encoding yields words while decoding reads bytes, so Bytes28 joins
 * the two for the round trip.
 */
#include <gtest/gtest.h>

#include <array>

#include "core/dsp/compressor_record.h"
#include "core/link/codec.h"

namespace dsptune {
namespace {

std::array<uint8_t, 28> Bytes28(const std::array<uint32_t, 7>& words) {
    std::array<uint8_t, 28> bytes{};
    for (size_t i = 0; i < 7; ++i) PutU32(&bytes[4 * i], words[i]);
    return bytes;
}

TEST(CompressorRecord, EncodesTheCoefficientWords) {
    struct Case {
        CompressorSettings settings;
        std::array<uint32_t, 7> words;
    };
    const Case cases[] = {
        // -20 dB, 4:1, 10 ms, 200 ms: 0.75, 1 - exp(-1/480), 1 - exp(-1/9600)
        {{-20, 4, 10, 200}, {0xC1A00000, 0, 0x3F400000, 0x41A00000, 0x3D4CCCCD, 0x3B086426, 0x38DA7124}},
        // 30:1 gives the factory word 2
        {{0, 30, 1, 100}, {0, 0, 0x3F777777, 0x41A00000, 0x3D4CCCCD, 0x3CA8E6B3, 0x395A6E3A}},
        // a ratio of 1 switches the compression off: word 2 is 0
        {{-60, 1, 100, 1000}, {0xC2700000, 0, 0, 0x41A00000, 0x3D4CCCCD, 0x395A6E3A, 0x37AEC2C7}},
    };
    for (const Case& c : cases) EXPECT_EQ(EncodeCompressorRecord(c.settings), c.words) << c.settings.ratio;
}

TEST(CompressorRecord, FactoryRecordDecodesToRoundedSettings) {
    // Words 5 and 6 differ slightly from what the encoder gives for 1 ms and 100 ms. The decoder
    // does not snap to whole settings, so the release comes back as 99.996834.
    const std::array<uint32_t, 7> factory{0, 0, 0x3F777777, 0x41A00000, 0x3D4CCCCD, 0x3CA8E6C0, 0x395A7000};
    const CompressorSettings s = DecodeCompressorRecord(Bytes28(factory).data());
    EXPECT_EQ(s.threshold, 0);
    EXPECT_FLOAT_EQ(s.ratio, 29.999975f);
    EXPECT_FLOAT_EQ(s.attack, 0.9999988f);
    EXPECT_FLOAT_EQ(s.release, 99.996834f);
}

TEST(CompressorRecord, SettingsSurviveEncodeAndDecode) {
    const CompressorSettings cases[] = {
        {-20, 4, 10, 200}, {0, 1.5f, 1, 1}, {-60, 30, 100, 1000}, {-7, 12.3f, 37, 512}};
    for (const CompressorSettings& c : cases) {
        const CompressorSettings back = DecodeCompressorRecord(Bytes28(EncodeCompressorRecord(c)).data());
        // The threshold is stored as the float itself and must match exactly. The others pass
        // through 1 - 1/ratio or 1 - exp() in single precision, hence a tolerance relative to the
        // value.
        EXPECT_EQ(back.threshold, c.threshold);
        EXPECT_NEAR(back.ratio, c.ratio, c.ratio * 1e-5);
        EXPECT_NEAR(back.attack, c.attack, c.attack * 1e-5);
        EXPECT_NEAR(back.release, c.release, c.release * 1e-5);
    }
}

}  // namespace
}  // namespace dsptune
