/*
 * Checks the writes of the bass, level control, sub and exciter features: which addresses they
 * reach, in which order and with which words. Most tests call a writer on the fixture's session
 * and compare the captured payloads, and several also check the working settings or the mirrored
 * EQ block. The mic bass level test swaps in a writer of its own, because it also needs the link's
 * coalescing state at each write.
 */
#include "core/output/features.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "core/dsp/room_model.h"
#include "core/output/compressor.h"
#include "core/state/parameter_table.h"
#include "output_test.h"

namespace dsptune::testing {
namespace {

class FeaturesTest : public OutputTest {};

TEST_F(FeaturesTest, MicBassLevelWriteOrderFollowsTheDirection) {
    // The watch takes the place of the fixture's usb writer, so Sent and WordsSent see nothing in
    // this test and the payloads are read from the watch.
    CoalesceWatch watch(session.link);
    session.usb().AttachWriter(&watch);
    // Gives the first case a level to rise from: -20 to -10 is a rise, -10 to -30 a drop. The
    // second -30 shows that an unchanged level takes the order of a drop.
    WriteMicBassLevel(session, -20);
    const struct {
        float level;
        std::vector<int> addresses;
    } cases[] = {
        {-10, {68, 71, 69, 41, 44, 42}}, {-30, {71, 69, 68, 44, 42, 41}}, {-30, {71, 69, 68, 44, 42, 41}}};
    for (const auto& c : cases) {
        watch.Clear();
        // The flags are kept beside the payloads and are cleared here separately, so that entry 0
        // belongs to the first write of this case.
        watch.coalescing.clear();
        WriteMicBassLevel(session, c.level);
        std::vector<std::string> expected{"eq 1410"};
        for (int address : c.addresses) expected.push_back(Dsp(1, address));
        std::vector<std::string> sent;
        for (const Bytes& p : watch.Payloads(kPayload)) sent.push_back(Describe(p));
        EXPECT_EQ(sent, expected) << c.level;
        // The EQ-block write may be coalesced, but the six DSP writes go out with coalescing off,
        // since merging them could upset their order. The setting must be back on afterwards.
        EXPECT_EQ(watch.coalescing, (std::vector<bool>{true, false, false, false, false, false, false}))
            << c.level;
        EXPECT_TRUE(session.link.coalesceWrites);
        EXPECT_EQ(session.working.previousMicBassLevel, c.level);
        EXPECT_EQ(GetFloat(&session.device.eqBlock[1410]), c.level);
    }
    // The watch is a local and the session outlives it, so the fixture's writer has to be attached
    // again before the test ends.
    session.usb().AttachWriter(&usb);
}

TEST_F(FeaturesTest, MicBassLevelZeroIsUnityGain) {
    WriteMicBassLevel(session, 0);
    // At 0 dB the four gain words are the plain float 1.0, not the 3F800001 that a percent setting
    // sends for 100.
    for (uint8_t address : {41, 42, 68, 69})
        EXPECT_EQ(WordsSent(1, address), std::vector<uint32_t>{0x3F800000});
    const std::vector<uint32_t> record{0x3F800000, 0x3F800000, 0x3F7D554A,
                                       0xBFFEA8DC, 0x3F800000, 0x3F800000};
    EXPECT_EQ(WordsSent(1, 44), record);
    EXPECT_EQ(WordsSent(1, 71), record);
}

TEST_F(FeaturesTest, MusicLevelControlAtRatio40Attack60Release600) {
    // Slider position 40 is a ratio of 4, so the ratio word is 1 - 1/4 = 0.75. The time words use
    // 48 steps per millisecond: 48 * 60 = 2880 and 48 * 600 = 28800.
    const CompressorSettings settings = CompressorForSliders({0, 40, 60, 600});
    WriteMusicLevelControl(session, settings);
    const std::vector<uint32_t> words = WordsSent(4, 14);
    ASSERT_EQ(words.size(), 7u);
    EXPECT_EQ(words[2], FloatBits(0.75f));
    EXPECT_EQ(words[5], FloatBits(float(1 - std::exp(-1.0 / 2880))));
    EXPECT_EQ(words[6], FloatBits(float(1 - std::exp(-1.0 / 28800))));
    EXPECT_EQ(session.working.musicLevel.release, 600);
}

// One slider of the level control replaces its setting and keeps the other three.
TEST_F(FeaturesTest, MusicLevelSettingReplacesOneOfTheWorkingSettings) {
    const CompressorSettings start{-10, 4, 60, 600};
    const struct {
        MusicLevelSetting setting;
        int position;
        CompressorSettings expected;
    } cases[] = {
        {MusicLevelSetting::kThreshold, -42, {-42, 4, 60, 600}},
        {MusicLevelSetting::kRatio, 40, {-10, 4, 60, 600}},
        {MusicLevelSetting::kRatio, 255, {-10, 25.5f, 60, 600}},
        {MusicLevelSetting::kAttack, 7, {-10, 4, 7, 600}},
        {MusicLevelSetting::kRelease, 999, {-10, 4, 60, 999}},
    };
    for (const auto& c : cases) {
        // Each case starts from the same settings, or a value changed by the case before would
        // show up as a wrongly kept one.
        session.working.musicLevel = start;
        usb.Clear();
        WriteMusicLevelSetting(session, c.setting, c.position);
        const CompressorSettings& kept = session.working.musicLevel;
        EXPECT_EQ(kept.threshold, c.expected.threshold) << c.position;
        EXPECT_EQ(kept.ratio, c.expected.ratio) << c.position;
        EXPECT_EQ(kept.attack, c.expected.attack) << c.position;
        EXPECT_EQ(kept.release, c.expected.release) << c.position;
        // The whole record goes out even when one setting changed, so all its words are compared
        // with the encoding of the full expected settings.
        const auto record = EncodeCompressorRecord(c.expected);
        EXPECT_EQ(WordsSent(4, 14), std::vector<uint32_t>(record.begin(), record.end())) << c.position;
    }
}

// Decoded times need not be whole milliseconds; the record is computed from whole ones.
TEST_F(FeaturesTest, MusicLevelSettingSendsWholeMilliseconds) {
    // The times are cut, not rounded: 59.7 becomes 59 and 600.4 becomes 600. This happens although
    // only the threshold is set.
    session.working.musicLevel = {0, 4, 59.7f, 600.4f};
    WriteMusicLevelSetting(session, MusicLevelSetting::kThreshold, -3);
    EXPECT_EQ(session.working.musicLevel.attack, 59);
    EXPECT_EQ(session.working.musicLevel.release, 600);
}

TEST_F(FeaturesTest, SwitchesAndLevelsOfTheDialog) {
    // The sense of a switch differs by feature: music level and mic bass send 0 for on, while auto
    // sub decay and the exciter EQ send 1. Mic bass makes two writes, of which the word of the
    // second is checked here. The delay of 20 goes out as 20 * 48 = 960.
    const struct {
        const char* name;
        std::function<void(Session&)> write;
        std::vector<std::string> sent;
        uint8_t module, address;
        uint32_t word;
    } cases[] = {
        {"music level on", [](Session& s) { WriteMusicLevelSwitch(s, true); }, {"dsp 4.15"}, 4, 15, 0},
        {"auto sub decay on", [](Session& s) { WriteAutoSubDecay(s, true); }, {"dsp 1.12"}, 1, 12, 1},
        {"sub proportion",
         [](Session& s) { WriteAutoSubProportion(s, 100); },
         {"dsp 1.13"},
         1,
         13,
         0x3F800001},
        {"mic bass on", [](Session& s) { WriteMicBassSwitch(s, true); }, {"dsp 1.43", "dsp 1.70"}, 1, 70, 0},
        {"music bass delay", [](Session& s) { WriteMusicBassDelay(s, 20); }, {"dsp 4.39"}, 4, 39, 960},
        {"music bass level", [](Session& s) { WriteMusicBassLevel(s, 0); }, {"dsp 4.40"}, 4, 40, 0},
        {"exciter high",
         [](Session& s) { WriteExciterFrequency(s, ExciterBand::kHigh, 18000); },
         {"dsp 14.4"},
         14,
         4,
         FloatBits(18000.0f)},
        {"exciter mid gain",
         [](Session& s) { WriteExciterGain(s, ExciterBand::kMid, 12); },
         {"dsp 14.3"},
         14,
         3,
         FloatBits(12.0f)},
        {"harmonic mix",
         [](Session& s) { WriteExciterMix(s, ExciterMix::kHarmonicMix, 0); },
         {"dsp 14.8"},
         14,
         8,
         0},
        {"exciter eq on", [](Session& s) { WriteExciterEq(s, true); }, {"dsp 14.10"}, 14, 10, 1},
        {"exciter off", [](Session& s) { WriteExciter(s, false); }, {"dsp 14.11"}, 14, 11, 0},
    };
    for (const auto& c : cases) {
        usb.Clear();
        c.write(session);
        EXPECT_EQ(Sent(), c.sent) << c.name;
        EXPECT_EQ(WordsSent(c.module, c.address), std::vector<uint32_t>{c.word}) << c.name;
    }
}

TEST_F(FeaturesTest, MusicBassFilterRewritesBandTenOnly) {
    // Taken as a copy before the write, so the loop at the end can prove that the bytes outside
    // the one band record kept their values.
    const auto before = session.device.eqBlock;
    WriteMusicBassFilter(session, 120);
    EXPECT_EQ(Sent(), BandSent(6, 10));
    EXPECT_EQ(Band(6, 10).code, kFilterLowPass);
    EXPECT_EQ(Band(6, 10).freqHz, 120);
    EXPECT_FLOAT_EQ(Band(6, 10).q, 0.707f);
    EXPECT_EQ(MusicBassFrequency(session), 120);
    const size_t offset = size_t(eq_record_offset(6, 10));
    for (size_t i = 0; i < before.size(); ++i)
        if (i < offset || i >= offset + kBandRecordSize) {
            // ASSERT stops at the first differing byte instead of reporting up to the whole block.
            ASSERT_EQ(session.device.eqBlock[i], before[i]) << i;
        }
}

}  // namespace
}  // namespace dsptune::testing
