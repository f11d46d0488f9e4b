/*
 * Checks how the room geometry turns into speaker levels and how both are sent. A move of the
 * listener or a speaker sends the geometry record at EQ offset 1390, then for each affected
 * speaker the level block at 1358 and a filter record at address 29 of the channel that plays its
 * role. The tests compare this sequence, the bytes and words in it, and the levels the session
 * keeps. Reset runs the other way round, levels first and geometry last.
 */
#include "core/output/room.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/output/channel_settings.h"
#include "output_test.h"

namespace dsptune::testing {
namespace {

class RoomTest : public OutputTest {
  protected:
    // The EQ-block bytes of the last opcode-133 write at offset.
    Bytes EqBytesSent(int offset) const {
        // The payload holds the opcode, the offset in two bytes with the high one first, the
        // length, then the data from byte 4. A later write to the same offset replaces an earlier
        // one, and no match gives an empty result.
        Bytes data;
        for (const Bytes& p : Payloads())
            if (p[0] == op::kEqBlockWrite && (p[1] << 8 | p[2]) == offset)
                data.assign(p.begin() + 4, p.begin() + 4 + p[3]);
        return data;
    }
    // Uses the same LevelPairRecord as the core, so the tests built on it check the level and the
    // channel it reaches, not the filter arithmetic.
    static std::vector<uint32_t> PairWords(float db) {
        const auto words = LevelPairRecord(db, kChannelPairWord2, kChannelPairWord3);
        return {words.begin(), words.end()};
    }
};

// Listener at the centre, L at (-1, +1): 1.414 m, -1.243 dB, sent to CH2, the factory FL channel.
TEST_F(RoomTest, DefaultRoomLevelOfTheLeftSpeaker) {
    // The level is 3 - 3 * distance: 3 - 3 * 1.41421 = -1.24264.
    const float level = RoomLevel(session.working.room, 0);
    EXPECT_NEAR(level, -1.243f, 0.0005f);
    // The result is the channel index: 1 is CH2, on module 5 + 1 = 6.
    EXPECT_EQ(WriteRoomLevel(session, 0, level), 1);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"eq 1358", "dsp 6.29"}));
    EXPECT_EQ(WordsSent(6, 29), PairWords(level));
    // The block is eight floats, one per channel, and goes out whole even when one changed; CH2's
    // level is at byte 4.
    const Bytes block = EqBytesSent(1358);
    ASSERT_EQ(block.size(), 32u);
    EXPECT_EQ(GetFloat(&block[4]), level);
    EXPECT_EQ(GetFloat(&block[0]), 0.0f);
    EXPECT_EQ(RoomLevelOf(session, 1), level);
}

TEST_F(RoomTest, LevelGoesToTheLowestChannelOfTheRoleOrNowhere) {
    WriteRole(session, 4, kRoleFrontLeft);   // CH5 becomes a second FL beside CH2
    WriteRole(session, 5, kRoleFrontRight);  // and no channel plays SUB any more
    usb.Clear();
    EXPECT_EQ(WriteRoomLevel(session, 0, 1.5f), 1);
    // Speaker 4 plays SUB, which no channel has now, so the result is -1 and nothing is sent.
    EXPECT_EQ(WriteRoomLevel(session, 4, 1.5f), -1);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"eq 1358", "dsp 6.29"}));
}

// The geometry record goes out with every zero as 80 (the factory bytes hold 00); -0.04 m is 80,
// +0.5 m is 05 and -1.0 m 8A. Moving the listener rewrites the levels of all eight speakers, each
// at the first channel of its role.
TEST_F(RoomTest, MovingTheListenerSendsTheGeometryAndEightLevels) {
    MoveListener(session, -0.04f, 0.0f);
    std::vector<std::string> expected{"eq 1390"};
    // The modules follow the speaker order 0 to 7, not the channel order: speaker 0 is on CH2
    // (module 6), speaker 1 on CH5 (module 9).
    for (int module : {6, 9, 5, 8, 10, 7, 12, 11}) expected = Join({expected, {"eq 1358", Dsp(module, 29)}});
    EXPECT_EQ(Sent(), expected);
    const Bytes geometry = EqBytesSent(1390);
    // After two size bytes come the listener's x and y, then a pair per speaker, so speaker i
    // starts at byte 4 + 2 * i. A coordinate is its size in tenths of a metre, with the top bit
    // set for negative values and zero.
    EXPECT_EQ(geometry, (Bytes{0x04, 0x04, 0x80, 0x80, 0x8A, 0x0A, 0x80, 0x0A, 0x0A, 0x0A,
                               0x8A, 0x8A, 0x80, 0x8A, 0x0A, 0x8A, 0x85, 0x80, 0x05, 0x80}));
    EXPECT_EQ(WordsSent(6, 29), PairWords(RoomLevel(session.working.room, 0)));
}

TEST_F(RoomTest, CenteringTheListenerSendsTheGeometryAfterXAndAfterY) {
    MoveListener(session, 1.0f, -1.5f);
    usb.Clear();
    CenterListener(session);
    std::vector<std::string> expected{"eq 1390", "eq 1390"};
    for (int module : {6, 9, 5, 8, 10, 7, 12, 11}) expected = Join({expected, {"eq 1358", Dsp(module, 29)}});
    EXPECT_EQ(Sent(), expected);
    const std::vector<Bytes> payloads = Payloads();
    // Payload byte 4 is data byte 0, so the listener's pair is at 6 and 7; 8F is -1.5 m.
    EXPECT_EQ((Bytes{payloads[0][6], payloads[0][7]}), (Bytes{0x80, 0x8F}));  // x first, y still -1.5
    EXPECT_EQ((Bytes{payloads[1][6], payloads[1][7]}), (Bytes{0x80, 0x80}));
    EXPECT_NEAR(RoomLevelOf(session, 1), 3 - 3 * std::sqrt(2.0), 1e-5);
}

TEST_F(RoomTest, MovingTheSubChangesOnlyItsChannel) {
    MoveSpeaker(session, 4, 0.5f, -1.5f);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"eq 1390", "eq 1358", "dsp 10.29"}));
    // Speaker 4's pair is at 4 + 2 * 4 = 12: 05 is 0.5 m and 8F is -1.5 m.
    EXPECT_EQ(EqBytesSent(1390)[12], 0x05);
    EXPECT_EQ(EqBytesSent(1390)[13], 0x8F);
    EXPECT_NEAR(RoomLevelOf(session, 5), 3 - 3 * std::sqrt(0.25 + 2.25), 1e-5);
    // CH1 keeps its initial 0 because a speaker move does not compute the levels of the others.
    EXPECT_EQ(RoomLevelOf(session, 0), 0.0f);
}

TEST_F(RoomTest, ResetWritesEightZeroLevelsThenTheDefaultGeometryOnce) {
    MoveListener(session, 1.0f, 1.0f);
    ResizeRoom(session, 2, 12);
    // The requested length of 12 is cut to 10.
    EXPECT_EQ(session.working.room.length, 10);
    usb.Clear();

    ResetRoom(session);
    std::vector<std::string> expected;
    // Reset goes through the channels in order, modules 5 to 12, and sends 0 dB instead of levels
    // worked out from the default geometry.
    for (int module = 5; module <= 12; ++module) expected = Join({expected, {"eq 1358", Dsp(module, 29)}});
    expected.push_back("eq 1390");
    EXPECT_EQ(Sent(), expected);
    for (uint8_t module = 5; module <= 12; ++module)
        EXPECT_EQ(WordsSent(module, 29), (std::vector<uint32_t>{0x3F800000, 0x3F800000, 0x3F7EFF25,
                                                                0xBFFF7EF1, 0x3F800000, 0x3F800000}));
    EXPECT_EQ(EqBytesSent(1358), Bytes(32, 0));
    const Bytes geometry = EqBytesSent(1390);
    // The default bytes go out as they stand, with 00 for zero, where a move would send 80.
    EXPECT_TRUE(std::equal(geometry.begin(), geometry.end(), kDefaultRoomGeometry.begin()));
    EXPECT_EQ(session.working.room.width, 4);
    EXPECT_EQ(session.working.room.listenerX, 0);
}

TEST_F(RoomTest, LocateSendsTheRoleTwice) {
    LocateSpeaker(session, 4);
    // kNoRole is 8 and is sent like a role; 9 lies beyond it and is ignored.
    LocateSpeaker(session, kNoRole);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"eq 1414", "dsp 4.38", "eq 1414", "dsp 4.38"}));
    EXPECT_EQ(EqBytesSent(1414), Bytes{8});
    EXPECT_EQ(WordsSent(4, 38), std::vector<uint32_t>{8});
    EXPECT_EQ(session.device.eqBlock[1414], 8);
    EXPECT_EQ(LocatedRole(session), kNoRole);
    usb.Clear();
    LocateSpeaker(session, 9);
    EXPECT_TRUE(Sent().empty());
}

TEST(RoomClamp, PointsStayInsideTheRoom) {
    RoomGeometry room;
    room.width = 2;
    room.length = 5;
    float x = 1.8f, y = -3.0f;
    // The origin is the centre, so a room 2 wide and 5 long allows x from -1 to 1 and y from -2.5
    // to 2.5.
    ClampIntoRoom(room, x, y);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, -2.5f);
}

}  // namespace
}  // namespace dsptune::testing
