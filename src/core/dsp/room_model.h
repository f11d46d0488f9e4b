#pragma once
// The room geometry record, position codes and the level pair record of the speaker placement model.
#include <array>
#include <cstddef>
#include <cstdint>

namespace dsptune {

inline constexpr int kSpeakerCount = 8;

// Words 2 and 3 of the level pair records: output channels (address 29) and the microphone bass
// enhancement filter (module 1 addresses 44 and 71).
inline constexpr float kChannelPairWord2 = 0.9960807f;   // 3F 7E FF 25
inline constexpr float kChannelPairWord3 = -1.9960614f;  // BF FF 7E F1
inline constexpr float kMicBassPairWord2 = 0.98958266f;  // 3F 7D 55 4A
inline constexpr float kMicBassPairWord3 = -1.9895282f;  // BF FE A8 DC

struct RoomGeometry {
    int width = 4;  // whole metres 1..10
    int length = 4;
    float listenerX = 0, listenerY = 0;  // metres from the room centre
    std::array<float, kSpeakerCount> speakerX{}, speakerY{};
    bool operator==(const RoomGeometry&) const = default;
};

inline constexpr size_t kRoomRecordSize = 20;
// Width 4, length 4, listener at the centre, L CEN R SBL SUB SBR SL SR around it (raw bytes: the
// listener's zero is written as 00, not as the 80 that EncodePosition gives).
inline constexpr std::array<uint8_t, kRoomRecordSize> kDefaultRoomGeometry{
    0x04, 0x04, 0x00, 0x00, 0x8A, 0x0A, 0x00, 0x0A, 0x0A, 0x0A,
    0x8A, 0x8A, 0x00, 0x8A, 0x0A, 0x8A, 0x85, 0x00, 0x05, 0x00};

// Bit 7 sign, bits 0..6 tenths of a metre.
uint8_t EncodePosition(float metres);
float DecodePosition(uint8_t code);

std::array<uint8_t, kRoomRecordSize> EncodeRoomGeometry(const RoomGeometry& room);
RoomGeometry DecodeRoomGeometry(const uint8_t* record);

// Six words as float bits: g, s, word2, word3, g, s for a level in dB. The output channels use
// 0.9960807 / -1.9960614, the microphone bass enhancement 0.9895827 / -1.9895282.
std::array<uint32_t, 6> LevelPairRecord(float levelDb, float word2, float word3);

// Distance compensation of speaker k: 3 - 3 * d dB, d the listener-to-speaker distance in metres.
float RoomLevel(const RoomGeometry& room, int speaker);

}  // namespace dsptune
