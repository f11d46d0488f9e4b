/*
 * Checks that copying one output channel onto another sends the expected writes in the expected
 * order and leaves the two channels comparing as alike. The copy tests first change the source,
 * then clear the record of sent writes, so what Sent returns belongs to the copy alone. Writes are
 * named by module and address: channel 2 is module 7, so its music level shows up as "dsp 7.23".
 */
#include "core/output/channel_copy.h"

#include <gtest/gtest.h>

#include "core/eq/eq_send.h"
#include "core/output/channel_delay.h"
#include "core/output/channel_eq.h"
#include "core/output/channel_settings.h"
#include "core/output/compressor.h"
#include "output_test.h"

namespace dsptune::testing {
namespace {

class ChannelCopyTest : public OutputTest {
  protected:
    static constexpr int kSource = 0, kDestination = 2;
    const int set = ChannelEqSet(kDestination);
};

TEST_F(ChannelCopyTest, FactoryChannelsAreAlikeExceptTheSubwoofer) {
    // Channels 0 and 7 have different roles in the factory image and still count as alike, so the
    // role is no part of the comparison.
    EXPECT_TRUE(SameChannels(session, 0, 7));
    EXPECT_FALSE(SameChannels(session, 0, 5));  // its crossover band is a 100 Hz low-pass
    const std::vector<int> channels{0, 5, 7, 3};
    EXPECT_EQ(ChannelsUnlikeFirst(session, channels), std::vector<int>{5});
}

// Only what differs is written, and mute, polarity, role and placement volume stay the destination's.
TEST_F(ChannelCopyTest, OnlyDifferingSettingsAreWritten) {
    WriteMixLevel(session, kSource, MixLevel::kMusic, 40);
    WriteDelayTime(session, kSource, 12.5);
    WriteCompressor(session, kSource, {-20, 4, 10, 200});
    send_band(session, ChannelEqSet(kSource), 3, kFilterPeq, 250, 4.5, 2.0);
    WriteMute(session, kSource, true);
    WritePolarity(session, kSource, true);
    WritePlacementVolume(session, kSource, 250);
    ASSERT_FALSE(SameChannels(session, kSource, kDestination));
    usb.Clear();

    CopyChannel(session, kSource, kDestination);
    // Seven settings were changed on the source, but mute, polarity and placement volume are
    // missing here. The level, the delay time and the compressor go first, the one differing band
    // last.
    EXPECT_EQ(Sent(), Join({{"dsp 7.23", "dsp 7.18", "dsp 7.27"}, BandSent(set, 3)}));
    EXPECT_TRUE(SameChannels(session, kSource, kDestination));
    EXPECT_FALSE(ChannelMuted(session, kDestination));
    EXPECT_FALSE(ChannelInverted(session, kDestination));
    // Module 7 is the destination; it keeps 100 although the source was set to 250.
    EXPECT_EQ(session.shadows.Get(7, output_address::kPlacementVolume), 100);
    EXPECT_EQ(session.shadows.Get(7, output_address::kRole), kRoleBackRight);

    usb.Clear();
    // The first copy left nothing different, so repeating it must put nothing on the wire.
    CopyChannel(session, kSource, kDestination);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(ChannelCopyTest, EverySettingInItsOrder) {
    // Each level gets its own value, so a copy that mixed up two of them would fail the
    // SameChannels check below.
    for (MixLevel level : {MixLevel::kDirect, MixLevel::kReverb, MixLevel::kEcho, MixLevel::kMusic})
        WriteMixLevel(session, kSource, level, 10 + int(level));
    WriteEqBypass(session, kSource, true);
    WriteDelaySwitch(session, kSource, true);
    WriteSplitFilters(session, kSource, 7);
    WriteDelayMode(session, kSource, false);
    WriteDelayTime(session, kSource, 30);
    WriteCompressor(session, kSource, {-6, 3, 20, 300});
    WriteCompressorSwitch(session, kSource, true);
    // Stops at band 12 because bands 13 and 14 are the split filters, already set through their
    // row and the delay mode.
    for (int band = 0; band < 13; ++band)
        send_band(session, ChannelEqSet(kSource), band, kFilterPeq, 100 + band, -1.5, 0.9);
    usb.Clear();

    CopyChannel(session, kSource, kDestination);
    std::vector<std::string> expected{"dsp 7.20", "dsp 7.21", "dsp 7.22", "dsp 7.23", "dsp 7.15", "dsp 7.19"};
    // Bands 13 and 14 go out twice: once for the copied split row, and again after 7.17, because
    // writing the delay mode rewrites both filters to suit the new mode.
    expected = Join({expected,
                     BandSent(set, 13),
                     BandSent(set, 14),
                     {"dsp 7.17"},
                     BandSent(set, 13),
                     BandSent(set, 14),
                     {"dsp 7.18", "dsp 7.27", "dsp 7.28"}});
    for (int band = 0; band < 13; ++band) expected = Join({expected, BandSent(set, band)});
    EXPECT_EQ(Sent(), expected);
    EXPECT_TRUE(SameChannels(session, kSource, kDestination));
    EXPECT_EQ(Band(set, 13).code, kFilterHighPass);  // the split filters follow the copied mode
    EXPECT_EQ(Band(set, 13).freqHz, 1200);
}

TEST_F(ChannelCopyTest, NothingForTheSameOrAMissingChannel) {
    WriteMixLevel(session, kSource, MixLevel::kMusic, 40);
    usb.Clear();
    CopyChannel(session, kSource, kSource);
    CopyChannel(session, kSource, 8);
    CopyChannel(session, -1, kDestination);
    EXPECT_TRUE(Sent().empty());
    // A missing channel is not even like itself, so equal indices alone do not make the answer
    // true.
    EXPECT_FALSE(SameChannels(session, 8, 8));
}

}  // namespace
}  // namespace dsptune::testing
