/*
 * Converts the speaker placement model between metres and its record bytes, and derives levels
 * from it. Each position becomes one sign-and-magnitude byte, and the geometry functions lay these
 * bytes out in the same order in both directions. LevelPairRecord and RoomLevel are plain
 * calculations that keep no state.
 */
#include "core/dsp/room_model.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/dsp/bytes.h"

namespace dsptune {

namespace {

constexpr uint8_t kNegative = 0x80;
constexpr int kMaxMagnitude = 0x7F;  // 12.7 m

}  // namespace

uint8_t EncodePosition(float metres) {
    // Rounds half a tenth away from zero; zero counts as negative and encodes as 80.
    const double shifted = metres > 0 ? metres + 0.05 : metres - 0.05;
    const float tenths = float(shifted) * 10.0f;
    // Beyond 12.7 m the magnitude saturates instead of running into the sign bit.
    const float limited =
        std::isnan(tenths) ? 0.0f : std::clamp(tenths, -float(kMaxMagnitude), float(kMaxMagnitude));
    // The cast truncates, which completes the rounding: 1.26 becomes 1.31, then 13.1 tenths, then
    // 13, code 0x0D; -1.26 gives 0x8D. NaN was replaced beforehand because converting it to int is
    // undefined.
    const int magnitude = std::abs(int(limited));
    // The sign comes from shifted, so a small negative value such as -0.02 gives 0x80, which
    // decodes to a negative zero that compares equal to 0.
    return uint8_t(magnitude | (shifted < 0 ? kNegative : 0));
}

float DecodePosition(uint8_t code) {
    const float metres = float(code & kMaxMagnitude) / 10.0f;
    return code & kNegative ? -metres : metres;
}

std::array<uint8_t, kRoomRecordSize> EncodeRoomGeometry(const RoomGeometry& room) {
    std::array<uint8_t, kRoomRecordSize> record{};
    record[0] = uint8_t(room.width);
    record[1] = uint8_t(room.length);
    record[2] = EncodePosition(room.listenerX);
    record[3] = EncodePosition(room.listenerY);
    for (int k = 0; k < kSpeakerCount; ++k) {
        // X and Y alternate from byte 4, so speaker 7 fills bytes 18 and 19, the end of the
        // record.
        record[size_t(4 + 2 * k)] = EncodePosition(room.speakerX[size_t(k)]);
        record[size_t(5 + 2 * k)] = EncodePosition(room.speakerY[size_t(k)]);
    }
    return record;
}

// The caller must supply at least kRoomRecordSize readable bytes.
RoomGeometry DecodeRoomGeometry(const uint8_t* record) {
    RoomGeometry room;
    room.width = record[0];
    room.length = record[1];
    room.listenerX = DecodePosition(record[2]);
    room.listenerY = DecodePosition(record[3]);
    for (int k = 0; k < kSpeakerCount; ++k) {
        room.speakerX[size_t(k)] = DecodePosition(record[4 + 2 * k]);
        room.speakerY[size_t(k)] = DecodePosition(record[5 + 2 * k]);
    }
    return room;
}

std::array<uint32_t, 6> LevelPairRecord(float levelDb, float word2, float word3) {
    const float g = float(std::pow(10.0, double(levelDb) / 20));
    const float squared = levelDb * levelDb;
    // At 0 dB both g and s are 1. At -20 dB g is 0.1, while the exponent is 0.904 - 15.998 =
    // -15.094 dB, so s is about 0.176.
    const float exponent = 0.0022594517f * squared + 0.7999020f * levelDb;
    const float s = float(std::pow(10.0, double(exponent) / 20));
    return {FloatBits(g), FloatBits(s), FloatBits(word2), FloatBits(word3), FloatBits(g), FloatBits(s)};
}

float RoomLevel(const RoomGeometry& room, int speaker) {
    const double dx = double(room.speakerX[size_t(speaker)]) - room.listenerX;
    const double dy = double(room.speakerY[size_t(speaker)]) - room.listenerY;
    // A speaker at the listener gets 3 dB, one at 1 m gets 0 dB and one at 2 m gets -3 dB.
    return float(3 - 3 * std::sqrt(dx * dx + dy * dy));
}

}  // namespace dsptune
