#pragma once
// Speaker placement: the room geometry kept in the session's working values (working.room), the
// distance-compensation level of each speaker sent to the channel playing it, and the locate switch.
#include <array>

#include "core/dsp/room_model.h"

namespace dsptune {

class Session;

// The role each speaker k = 0..7 of the room stands for: L, CEN, R, SBL, SUB, SBR, SL, SR.
inline constexpr std::array<int, kSpeakerCount> kSpeakerRoles{0, 5, 1, 6, 4, 7, 2, 3};
inline constexpr std::array<const char*, kSpeakerCount> kSpeakerNames{"L",   "CEN", "R",  "SBL",
                                                                      "SUB", "SBR", "SL", "SR"};
inline constexpr int kRoomSizeMin = 1, kRoomSizeMax = 10;  // whole metres

// The level goes to the first channel, in channel order, whose role is the speaker's: stored as its
// entry of the room level block (EQ block 1358, sent whole with opcode 133) and written as the level
// pair record to its address 29 with WriteDspBlock. Returns the channel, or -1 when no channel has the
// role (nothing is stored or sent).
int WriteRoomLevel(Session& session, int speaker, float levelDb);

// Encodes working.room into the room geometry record (EQ block 1390) and sends it with opcode 133.
void WriteRoomGeometry(Session& session);

// For channels 0..7 in order: level block entry 0.0 sent with the whole block, and the 0 dB level pair
// record to address 29; then the default geometry bytes, decoded into working.room and sent.
void ResetRoom(Session& session);

// Locate byte (EQ block 1414) := role (0..7, or 8 for none), sent with opcode 133; then opcode 9 to
// module 4 address 38 with the word 00 00 00 role. Any other value is ignored.
void LocateSpeaker(Session& session, int role);

// The point clamped into the room: x to +-width/2, y to +-length/2.
void ClampIntoRoom(const RoomGeometry& room, float& x, float& y);

// Moving a speaker 0..7: its working position, WriteRoomGeometry, then WriteRoomLevel of that speaker.
void MoveSpeaker(Session& session, int speaker, float x, float y);
// Moving the listener: its working position, WriteRoomGeometry, then WriteRoomLevel of all eight
// speakers in order.
void MoveListener(Session& session, float x, float y);
// The listener to the centre in two steps, x then y, the geometry sent after each; then the levels of
// all eight speakers in order.
void CenterListener(Session& session);
// Room size clamped to 1..10 m, stored and sent with WriteRoomGeometry; positions are not moved.
void ResizeRoom(Session& session, int width, int length);

// The room level block entry of channel 0..7 in dB.
float RoomLevelOf(const Session& session, int channel);
// The locate byte: the role being located, or 8 for none.
int LocatedRole(const Session& session);

}  // namespace dsptune
