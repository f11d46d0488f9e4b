/*
 * Checks the room geometry record, the level derived from speaker distance, and the six-word level
 * pair record. Positions travel as one byte each, so decoding and encoding go through tenths of a
 * metre, and the geometry test starts from the default record.
 */
#include <gtest/gtest.h>

#include <array>

#include "core/dsp/room_model.h"
#include "core/link/codec.h"

namespace dsptune {
namespace {

TEST(RoomModel, PositionCodes) {
    struct Case {
        float metres;
        uint8_t code;
        float decoded;
    };
    // The low seven bits hold tenths of a metre, rounded and limited to 127, and the top bit is
    // set for zero and below. So -0.06 becomes 0x81 and reads back as -0.1, while 20 m is cut to
    // 12.7.
    const Case cases[] = {
        {0.0f, 0x80, 0.0f},  {-0.04f, 0x80, 0.0f}, {0.04f, 0x00, 0.0f},  {-1.0f, 0x8A, -1.0f},
        {0.5f, 0x05, 0.5f},  {1.0f, 0x0A, 1.0f},   {0.3f, 0x03, 0.3f},   {-0.06f, 0x81, -0.1f},
        {4.96f, 0x32, 5.0f}, {12.7f, 0x7F, 12.7f}, {20.0f, 0x7F, 12.7f}, {-20.0f, 0xFF, -12.7f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodePosition(c.metres), c.code) << c.metres;
        EXPECT_FLOAT_EQ(DecodePosition(c.code), c.decoded) << c.metres;
    }
}

TEST(RoomModel, DefaultGeometryDecodesAndReencodesWithSignedZeros) {
    const RoomGeometry room = DecodeRoomGeometry(kDefaultRoomGeometry.data());
    EXPECT_EQ(room.width, 4);
    EXPECT_EQ(room.length, 4);
    EXPECT_EQ(room.listenerX, 0);
    EXPECT_EQ(room.listenerY, 0);
    EXPECT_EQ(room.speakerX, (std::array<float, 8>{-1, 0, 1, -1, 0, 1, -0.5f, 0.5f}));
    EXPECT_EQ(room.speakerY, (std::array<float, 8>{1, 1, 1, -1, -1, -1, 0, 0}));

    // Every zero position comes back as 80.
    std::array<uint8_t, kRoomRecordSize> expected = kDefaultRoomGeometry;
    // Bytes 0 and 1 are width and length, not signed positions, so the loop starts at 2.
    for (size_t i = 2; i < expected.size(); ++i)
        if (expected[i] == 0) expected[i] = 0x80;
    EXPECT_EQ(EncodeRoomGeometry(room), expected);
}

TEST(RoomModel, LevelFallsThreeDecibelsPerMetre) {
    RoomGeometry room = DecodeRoomGeometry(kDefaultRoomGeometry.data());
    // The level is 3 dB minus 3 dB per metre: the distance is sqrt(2), so 3 - 4.2426 = -1.2426.
    EXPECT_NEAR(RoomLevel(room, 0), -1.2426407f, 1e-6);  // L at (-1, +1)
    EXPECT_FLOAT_EQ(RoomLevel(room, 6), 1.5f);           // SL at half a metre
    room.listenerX = -1;
    room.listenerY = 1;
    EXPECT_FLOAT_EQ(RoomLevel(room, 0), 3.0f);
    EXPECT_FLOAT_EQ(RoomLevel(room, 2), -3.0f);  // R two metres away
}

TEST(RoomModel, LevelPairRecord) {
    // Words 0 and 1 are repeated as words 4 and 5; words 2 and 3 are the constants passed in and
    // do not depend on the level.
    EXPECT_EQ(
        LevelPairRecord(0, kChannelPairWord2, kChannelPairWord3),
        (std::array<uint32_t, 6>{0x3F800000, 0x3F800000, 0x3F7EFF25, 0xBFFF7EF1, 0x3F800000, 0x3F800000}));
    // -10 dB: g = 10^-0.5, s = 10^((0.0022594517 * 100 - 7.999020) / 20)
    EXPECT_EQ(
        LevelPairRecord(-10, kMicBassPairWord2, kMicBassPairWord3),
        (std::array<uint32_t, 6>{0x3EA1E89B, 0x3ED139ED, 0x3F7D554A, 0xBFFEA8DC, 0x3EA1E89B, 0x3ED139ED}));
}

}  // namespace
}  // namespace dsptune
