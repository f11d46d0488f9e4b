/*
 * Checks the wire form of the per-channel settings: each writer must send one DSP write with the
 * right module, address and word. The tests call the writers on the fixture's session, then read
 * the captured payloads back through Sent and WordsSent. Two further tests check that the getters
 * report what was written and that a setting the channel lacks sends nothing.
 */
#include "core/output/channel_settings.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/state/parameter_table.h"
#include "output_test.h"

namespace dsptune::testing {
namespace {

class ChannelSettingsTest : public OutputTest {};

// Each write on the wire with its word: percent values as type 1 (100 is 3F 80 00 01, -100 BF 7F FF FE).
TEST_F(ChannelSettingsTest, WordsOfEverySingleValueSetting) {
    // Channels 0 to 7 use module 5 + channel, so channel 7 lands on module 12. The record output
    // has module 13 and its own addresses: its EQ bypass is at 5, not 15. Mute and polarity are
    // percent words: 0 when muted, 100 when open or normal, -100 when inverted.
    const struct {
        const char* name;
        std::function<void(Session&)> write;
        uint8_t module, address;
        uint32_t word;
    } cases[] = {
        {"role", [](Session& s) { WriteRole(s, 2, kRoleSub); }, 7, 16, 4},
        {"mute", [](Session& s) { WriteMute(s, 0, true); }, 5, 26, 0},
        {"unmute", [](Session& s) { WriteMute(s, 0, false); }, 5, 26, 0x3F800001},
        {"inverted", [](Session& s) { WritePolarity(s, 7, true); }, 12, 25, 0xBF7FFFFE},
        {"normal", [](Session& s) { WritePolarity(s, 7, false); }, 12, 25, 0x3F800001},
        {"echo level", [](Session& s) { WriteMixLevel(s, 3, MixLevel::kEcho, 0); }, 8, 22, 0},
        {"eq bypass", [](Session& s) { WriteEqBypass(s, 1, true); }, 6, 15, 1},
        {"placement", [](Session& s) { WritePlacementVolume(s, 4, 500); }, 9, 24,
         EncodeParameterWord(1, 500)},
        {"record music send", [](Session& s) { WriteMixLevel(s, kRecordOutput, MixLevel::kMusic, 40); }, 13,
         9, EncodeParameterWord(1, 40)},
        {"record direct send", [](Session& s) { WriteMixLevel(s, kRecordOutput, MixLevel::kDirect, 100); },
         13, 6, 0x3F800001},
        {"record eq bypass", [](Session& s) { WriteEqBypass(s, kRecordOutput, true); }, 13, 5, 1},
        {"record level", [](Session& s) { WriteRecordLevel(s, 0); }, 13, 12, 0},
    };
    for (const auto& c : cases) {
        // Without this, Sent would also list the writes of the earlier cases.
        usb.Clear();
        c.write(session);
        EXPECT_EQ(Sent(), std::vector<std::string>{Dsp(c.module, c.address)}) << c.name;
        EXPECT_EQ(WordsSent(c.module, c.address), std::vector<uint32_t>{c.word}) << c.name;
    }
}

TEST_F(ChannelSettingsTest, ShownValuesFollowTheWrites) {
    EXPECT_FALSE(ChannelMuted(session, 0));
    EXPECT_FALSE(ChannelInverted(session, 0));
    WriteMute(session, 0, true);
    WritePolarity(session, 0, true);
    WriteMixLevel(session, kRecordOutput, MixLevel::kReverb, 35);
    EXPECT_TRUE(ChannelMuted(session, 0));
    EXPECT_TRUE(ChannelInverted(session, 0));
    EXPECT_EQ(MixLevelOf(session, kRecordOutput, MixLevel::kReverb), 35);
}

// Settings the record output does not have, and channels that do not exist, send nothing.
TEST_F(ChannelSettingsTest, ChannelsWithoutTheSettingAreIgnored) {
    // The capture starts empty, so the one check at the end covers all five calls: a single stray
    // write would fail it.
    WriteMute(session, kRecordOutput, true);
    WriteRole(session, -1, 0);
    WritePolarity(session, kRecordOutput, true);
    WriteMixLevel(session, 9, MixLevel::kDirect, 5);
    WriteEqBypass(session, -1, true);
    EXPECT_TRUE(Sent().empty());
}

}  // namespace
}  // namespace dsptune::testing
