/*
 * Exercises the delay settings of an output channel: the mode word with the two split filters that
 * depend on it, the split row, the delay time and the delay switch. The row has no value of its
 * own to read back; it is recognised from the split filter bands, so changing a band can change
 * the row reported. Expected writes name the module, which is the channel plus 5.
 */
#include "core/output/channel_delay.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "core/output/channel_eq.h"
#include "core/output/output_channel.h"
#include "core/state/decode_image.h"
#include "output_test.h"

namespace dsptune::testing {
namespace {

class ChannelDelayTest : public OutputTest {};

TEST_F(ChannelDelayTest, FactoryChannelDelaysTheWholeChannelAtRowZero) {
    for (int ch = 0; ch < kOutputChannelCount; ++ch) {
        EXPECT_TRUE(session.working.wholeChannelDelay[size_t(ch)]) << ch;
        EXPECT_EQ(CurrentSplitRow(session, ch), 0) << ch;
        EXPECT_FALSE(DelayOn(session, ch)) << ch;
        EXPECT_DOUBLE_EQ(DelayTimeOf(session, ch), 2.0) << ch;
    }
}

// Row 5 is 1000/1500 Hz: high-frequency mode turns band 13 into a high-pass there and band 14 into
// a low-pass; back in whole-channel mode both become flat PEQs at the same frequencies.
TEST_F(ChannelDelayTest, ModeSwitchRewritesTheModeWordsAndTheSplitFilters) {
    const int ch = 2, set = ChannelEqSet(ch);
    WriteSplitFilters(session, ch, 5);
    ASSERT_EQ(CurrentSplitRow(session, ch), 5);
    usb.Clear();

    WriteDelayMode(session, ch, false);
    EXPECT_EQ(Sent(), Join({{"dsp 7.17"}, BandSent(set, 13), BandSent(set, 14)}));
    // 0x3F800000 is 1.0 in single precision. Of the two words only the second follows the mode:
    // 1.0 here, 0 once the whole channel is delayed again.
    EXPECT_EQ(WordsSent(7, 17), (std::vector<uint32_t>{0x3F800000, 0x3F800000}));
    const struct {
        int band, code;
        float hz;
    } split[] = {{13, kFilterHighPass, 1000}, {14, kFilterLowPass, 1500}};
    for (const auto& s : split) {
        EXPECT_EQ(Band(set, s.band).code, s.code) << s.band;
        EXPECT_EQ(Band(set, s.band).freqHz, s.hz) << s.band;
        EXPECT_FLOAT_EQ(Band(set, s.band).q, 0.707f) << s.band;
        EXPECT_EQ(Band(set, s.band).gainDb, 0) << s.band;
    }

    WriteDelayMode(session, ch, true);
    // The record was not cleared after the first switch, so this relies on WordsSent giving the
    // words of the latest write to the address.
    EXPECT_EQ(WordsSent(7, 17), (std::vector<uint32_t>{0x3F800000, 0}));
    for (const auto& s : split) {
        EXPECT_EQ(Band(set, s.band).code, kFilterPeq) << s.band;
        // Returning to whole-channel mode changes the filter type but keeps the frequencies, so
        // the row chosen earlier is not lost.
        EXPECT_EQ(Band(set, s.band).freqHz, s.hz) << s.band;
    }
    EXPECT_TRUE(session.working.wholeChannelDelay[size_t(ch)]);
}

TEST_F(ChannelDelayTest, BandThirteenOffEveryRowCountsAsRowZero) {
    WriteSplitFilters(session, 0, 25);
    EXPECT_EQ(Band(ChannelEqSet(0), 14).freqHz, 3500);
    EXPECT_EQ(CurrentSplitRow(session, 0), 25);
    // 3000 is 0x0BB8 and this replaces its low byte, giving 0x0B01, which is 2817. Band 14 still
    // stands at 3500 Hz, yet that does not keep the row at 25.
    session.device.eqBlock[size_t(eq_record_offset(ChannelEqSet(0), 13)) + 3] = 0x01;  // 3000 -> 2817 Hz
    EXPECT_EQ(CurrentSplitRow(session, 0), 0);
    usb.Clear();
    // Rows count from 0, so kSplitRowCount is the first one past the end; it and the negative
    // channel are refused without a write.
    WriteSplitFilters(session, 0, kSplitRowCount);
    WriteSplitFilters(session, -1, 3);
    EXPECT_TRUE(Sent().empty());
}

// Samples at 48 kHz, rounded half up: 20 ms is 960, 1.4 ms 67, which reads back as 1.3958 ms.
TEST_F(ChannelDelayTest, DelayTimeIsStoredAsSamples) {
    const struct {
        double ms;
        uint32_t samples;
        int slider;
        const char* text;
    } cases[] = {{20.0, 960, 200, "20.0ms"}, {1.4, 67, 14, "1.4ms"}, {100.0, 4800, 1000, "100.0ms"}};
    for (const auto& c : cases) {
        usb.Clear();
        EXPECT_TRUE(WriteDelayTime(session, 4, c.ms));
        EXPECT_EQ(WordsSent(9, 18), std::vector<uint32_t>{c.samples}) << c.ms;
        // Decoding the image again before reading makes the time come from the stored samples
        // instead of the milliseconds passed in.
        DecodeImage(session);
        const double stored = DelayTimeOf(session, 4);
        EXPECT_NEAR(stored, c.samples / 48.0, 1e-6);  // kept in single precision
        // The slider counts tenths of a millisecond and has to round: 1.3958 ms is 13.958 steps,
        // which must give 14, not 13.
        EXPECT_EQ(DelaySliderPosition(stored), c.slider) << c.ms;
        char text[16];
        std::snprintf(text, sizeof text, "%.1fms", stored);
        EXPECT_STREQ(text, c.text);
    }
}

TEST_F(ChannelDelayTest, AnUnchangedDelayIsNotWrittenAndTheSwitchIsInverted) {
    // 2.0 ms is the factory delay, so this first call returns false and sends nothing; that is why
    // 6.18 appears twice below, not three times.
    EXPECT_FALSE(WriteDelayTime(session, 1, 2.0));
    EXPECT_TRUE(WriteDelayTime(session, 1, 20.0));
    EXPECT_TRUE(WriteDelayTime(session, 1, 2.0));
    WriteDelaySwitch(session, 1, true);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"dsp 6.18", "dsp 6.18", "dsp 6.19"}));
    // The latest write counts: 2.0 ms at 48 samples per millisecond is 96.
    EXPECT_EQ(WordsSent(6, 18), std::vector<uint32_t>{96});
    // Switching the delay on stores 0.
    EXPECT_EQ(WordsSent(6, 19), std::vector<uint32_t>{0});
    EXPECT_TRUE(DelayOn(session, 1));
}

}  // namespace
}  // namespace dsptune::testing
