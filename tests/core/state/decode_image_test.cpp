/*
 * Checks that DecodeImage rebuilds the session's working values, shadows and device fields from
 * the image bytes. The session comes from the CoreTest fixture. One test reads it as the fixture
 * leaves it; the two others change the image, through SetParameter or at fixed offsets, and call
 * DecodeImage before comparing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/dsp/compressor_record.h"
#include "core/link/codec.h"
#include "core/state/decode_image.h"
#include "core/state/device_state.h"
#include "core/state/parameter_table.h"
#include "support/captured_link.h"

namespace dsptune {
namespace {

using DecodeImageTest = testing::CoreTest;

void ExpectSettings(const CompressorSettings& s, float threshold, float ratio, float attack, float release) {
    EXPECT_FLOAT_EQ(s.threshold, threshold);
    // The tolerance is relative, so 0.001 percent applies alike to a ratio of 4 and a release of
    // 600.
    EXPECT_NEAR(s.ratio, ratio, ratio * 1e-5);
    EXPECT_NEAR(s.attack, attack, attack * 1e-5);
    EXPECT_NEAR(s.release, release, release * 1e-5);
}

TEST_F(DecodeImageTest, FactoryImageWorkingValues) {
    const WorkingValues& w = session.working;
    // The factory words are not the exact coefficients of 30:1, 1 ms and 100 ms.
    for (const CompressorSettings& c : w.compressors) ExpectSettings(c, 0, 29.99997f, 0.9999988f, 99.99683f);
    ExpectSettings(w.musicLevel, 0, 4, 60, 600);
    for (bool whole : w.wholeChannelDelay) EXPECT_TRUE(whole);
    EXPECT_EQ(session.device.pitchDisplay, 0);
    EXPECT_EQ(w.micBassLevel, 0);
    EXPECT_EQ(w.micShiftFrequency[0], 5);
    EXPECT_EQ(w.micShiftFrequency[1], 5);
    EXPECT_EQ(w.room.width, 4);
    EXPECT_FLOAT_EQ(w.room.speakerX[0], -1.0f);
    EXPECT_FLOAT_EQ(w.room.speakerY[0], 1.0f);

    struct Expected {
        uint8_t module, address;
        double shadow;
    };
    const Expected shadows[] = {
        {2, 9, 65},  {2, 12, 88}, {3, 8, 12},   {3, 10, 56},  {1, 8, 20},  {1, 13, 0},
        {4, 23, 11}, {5, 19, 1},  {5, 28, 1},   {14, 0, 200}, {14, 6, 36}, {14, 11, 1},
        {4, 22, 0},  {1, 39, 25}, {2, 11, 247}, {7, 16, 7},   {13, 11, 1}, {4, 12, 16},
    };
    for (const Expected& e : shadows)
        EXPECT_FLOAT_EQ(float(session.shadows.Get(e.module, e.address)), float(e.shadow))
            << int(e.module) << "," << int(e.address);
}

TEST_F(DecodeImageTest, ShadowsOfEveryTypeComeBackFromTheImage) {
    struct Case {
        uint8_t module, address;
        double value;
    };
    const Case cases[] = {
        {1, 14, 100}, {4, 35, 1}, {2, 8, 1}, {14, 2, 2750.5}, {2, 11, 200}, {4, 22, 1234}, {12, 24, 437},
    };
    for (const Case& c : cases) SetParameter(session, c.module, c.address, c.value);
    // Wipes the shadows with -1, a value no case uses, so a match after decoding can only have
    // come from the image.
    for (const Case& c : cases) session.shadows.Set(c.module, c.address, -1);
    DecodeImage(session);
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(session.shadows.Get(c.module, c.address), c.value)
            << int(c.module) << "," << int(c.address);
}

TEST_F(DecodeImageTest, WorkingValuesFollowTheImage) {
    Image& image = session.device.image;
    const auto edge = EncodeCompressorRecord({-20, 4, 10, 200});
    // Channel records are 153 bytes apart, so this is the second, compressors[1]; the record at
    // 3392 decodes into compressors[8].
    for (size_t i = 0; i < 7; ++i) PutU32(&image[2221 + 153 + 4 * i], edge[i]);  // CH2
    for (size_t i = 0; i < 7; ++i) PutU32(&image[3392 + 4 * i], edge[i]);        // record output
    // Three steps of 153 reach the fourth channel, index 3. This delay makes wholeChannelDelay[3]
    // false, while index 2 is checked to stay true.
    PutFloat(&image[2147 + 153 * 3 + 4], 1.0f);                                  // CH4 high-frequency delay
    // The byte holds pitch + 5, so 8 decodes to +3.
    image[2003] = 8;
    PutFloat(&image[1410], -10);
    image[1418] = 0x55;       // an unused byte, carried unchanged
    PutU32(&image[1572], 1);  // microphone A shift off
    // 7 Hz as radians per sample at 48 kHz; decoding must turn it back into 7.
    PutFloat(&image[1662], float(7 * 2 * std::numbers::pi / 48000));
    image[1390] = 7;
    image[300] = 0x42;
    DecodeImage(session);

    const WorkingValues& w = session.working;
    ExpectSettings(w.compressors[1], -20, 4, 10, 200);
    ExpectSettings(w.compressors[8], -20, 4, 10, 200);
    // An untouched record must still decode to the factory values.
    ExpectSettings(w.compressors[0], 0, 29.99997f, 0.9999988f, 99.99683f);
    EXPECT_FALSE(w.wholeChannelDelay[3]);
    EXPECT_TRUE(w.wholeChannelDelay[2]);
    EXPECT_EQ(session.device.pitchDisplay, 3);
    EXPECT_EQ(w.micBassLevel, -10);
    EXPECT_EQ(w.micShiftFrequency[0], 1);
    EXPECT_EQ(w.micShiftFrequency[1], 7);
    EXPECT_EQ(w.room.width, 7);
    // The EQ block is filled from the start of the image, at the same offsets.
    EXPECT_EQ(session.device.eqBlock[300], 0x42);
    EXPECT_EQ(GetFloat(&session.device.eqBlock[1410]), -10);
    EXPECT_EQ(session.device.eqBlock[1418], 0x55);
}

}  // namespace
}  // namespace dsptune
