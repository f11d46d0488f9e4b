/*
 * Checks how compressor settings become the seven-word record on the wire, and how they map to
 * slider positions and back. The fixture tests write through the session and compare both the
 * captured words and the session's working copy. ExpectedWords computes the record independently
 * of the code under test, so a change of the formula there shows up here.
 */
#include "core/output/compressor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "core/output/output_channel.h"
#include "output_test.h"

namespace dsptune::testing {
namespace {

class CompressorTest : public OutputTest {};

// Attack and release become 1 - exp(-1 / (48 * ms)): 10 ms gives 1 - exp(-1/480), about 0.00208.
// The second, fourth and fifth words do not depend on the settings.
std::vector<uint32_t> ExpectedWords(float threshold, float ratioCoefficient, double attackMs,
                                    double releaseMs) {
    return {FloatBits(threshold),
            0,
            FloatBits(ratioCoefficient),
            0x41A00000,
            0x3D4CCCCD,
            FloatBits(float(1 - std::exp(-1 / (48 * attackMs)))),
            FloatBits(float(1 - std::exp(-1 / (48 * releaseMs))))};
}

// -20 dB, 4:1, 10 ms, 200 ms on CH4 and on the record output, which has its own module and address.
TEST_F(CompressorTest, SettingsGoOutAsTheCoefficientRecord) {
    const CompressorSettings settings{-20, 4, 10, 200};
    // The cast to int gives both tuples the same type, which the braced list needs.
    for (const auto& [channel, module, address] :
         {std::tuple{3, 8, 27}, std::tuple{int(kRecordOutput), 13, 10}}) {
        usb.Clear();
        WriteCompressor(session, channel, settings);
        EXPECT_EQ(Sent(), std::vector<std::string>{Dsp(module, address)}) << channel;
        // The ratio goes out as 1 - 1/ratio, so 4:1 is 0.75; the threshold goes out in dB as it
        // is.
        EXPECT_EQ(WordsSent(uint8_t(module), uint8_t(address)), ExpectedWords(-20, 0.75f, 10, 200))
            << channel;
        EXPECT_EQ(session.working.compressors[size_t(channel)].ratio, 4);
    }
    EXPECT_FLOAT_EQ(session.working.compressors[0].ratio, 29.999975f);  // CH1 untouched
}

TEST_F(CompressorTest, SwitchIsIndependentOfTheSettings) {
    // The switch word is inverted: off sends 1 and on sends 0.
    WriteCompressorSwitch(session, kRecordOutput, false);
    WriteCompressorSwitch(session, 0, true);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"dsp 13.11", "dsp 5.28"}));
    EXPECT_EQ(WordsSent(13, 11), std::vector<uint32_t>{1});
    EXPECT_EQ(WordsSent(5, 28), std::vector<uint32_t>{0});
    usb.Clear();
    // New settings must send the record alone and leave both switch states as they were.
    WriteCompressor(session, 0, {-10, 2, 5, 50});
    EXPECT_EQ(Sent(), std::vector<std::string>{"dsp 5.27"});
    EXPECT_TRUE(CompressorOn(session, 0));
    EXPECT_FALSE(CompressorOn(session, kRecordOutput));
}

// The factory record decodes to 29.99997:1, 0.9999988 ms and 99.99683 ms: the texts round, the
// sliders truncate (and clamp the attack up to 1).
TEST_F(CompressorTest, FactoryImageShowsTextsAndSliderPositions) {
    for (size_t channel = 0; channel < session.working.compressors.size(); ++channel) {
        // The ratio slider counts tenths: 29.99997 * 10 truncates to 299, while the text rounds to
        // 30.0.
        const CompressorSettings& c = session.working.compressors[channel];
        char text[64];
        std::snprintf(text, sizeof text, "%.0fdB %.1f:1 %.0fms %.0fms", double(c.threshold), double(c.ratio),
                      double(c.attack), double(c.release));
        EXPECT_STREQ(text, "0dB 30.0:1 1ms 100ms") << channel;
        EXPECT_EQ(SlidersForCompressor(c), (CompressorSliders{0, 299, 1, 99})) << channel;
    }
}

TEST(CompressorSliders, PositionsAndSettings) {
    // Each value is outside its slider's range and lands on the nearer end; ratio 0.5 would be
    // position 5 and becomes 10, that is 1:1.
    EXPECT_EQ(SlidersForCompressor({-75, 0.5f, 2000, 0}), (CompressorSliders{-60, 10, 100, 1}));
    const CompressorSettings s = CompressorForSliders({-20, 40, 60, 600});
    EXPECT_EQ(s.threshold, -20);
    EXPECT_EQ(s.ratio, 4);
    EXPECT_EQ(s.attack, 60);
    EXPECT_EQ(s.release, 600);
}

}  // namespace
}  // namespace dsptune::testing
