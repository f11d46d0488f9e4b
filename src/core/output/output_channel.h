#pragma once
// The output channels CH 1..CH 8 (index 0..7, DSP modules 5..12) and the record output (index 8, DSP
// module 13): where each setting lives, and the speaker roles a channel can play.
#include <array>
#include <cstdint>

#include "core/dsp/filter_code.h"

namespace dsptune {

inline constexpr int kOutputChannelCount = 8;
inline constexpr int kRecordOutput = 8;  // the index the record output takes beside CH 1..CH 8

inline constexpr bool IsOutputChannel(int channel) {
    return channel >= 0 && channel < kOutputChannelCount;
}
// An output channel or the record output.
inline constexpr bool IsOutputOrRecord(int channel) {
    return IsOutputChannel(channel) || channel == kRecordOutput;
}

inline constexpr uint8_t kFirstOutputModule = 5;
inline constexpr uint8_t kRecordModule = 13;

// Modules 5..12 for CH 1..CH 8, 13 for the record output.
inline constexpr uint8_t OutputModule(int channel) {
    return channel == kRecordOutput ? kRecordModule : uint8_t(kFirstOutputModule + channel);
}

// Addresses of an output channel's module.
namespace output_address {
inline constexpr uint8_t kEqBypass = 15;     // 1 = EQ bypassed
inline constexpr uint8_t kRole = 16;         // ChannelRole
inline constexpr uint8_t kDelayMode = 17;    // two floats: 1.0, then 0.0 whole channel / 1.0 high band
inline constexpr uint8_t kDelayTime = 18;    // milliseconds as samples at 48 kHz
inline constexpr uint8_t kDelaySwitch = 19;  // 0 on, 1 off
inline constexpr uint8_t kDirectLevel = 20;  // then reverb, echo and music at 21..23, in percent
inline constexpr uint8_t kPlacementVolume = 24;
inline constexpr uint8_t kPolarity = 25;          // +100 normal, -100 inverted
inline constexpr uint8_t kMuteGain = 26;          // 100 sounding, 0 muted
inline constexpr uint8_t kCompressor = 27;        // seven-word compressor record
inline constexpr uint8_t kCompressorSwitch = 28;  // 0 on, 1 off
inline constexpr uint8_t kLevelPair = 29;         // six-word level pair record of the room level
}  // namespace output_address

// Addresses of the record output's module.
namespace record_address {
inline constexpr uint8_t kEqBypass = 5;
inline constexpr uint8_t kDirectLevel = 6;  // then reverb, echo and music at 7..9
inline constexpr uint8_t kCompressor = 10;
inline constexpr uint8_t kCompressorSwitch = 11;
inline constexpr uint8_t kLevel = 12;
}  // namespace record_address

// The four mixes every output channel and the record output take, in address order.
enum class MixLevel { kDirect, kReverb, kEcho, kMusic };

enum ChannelRole : int {
    kRoleFrontLeft = 0,
    kRoleFrontRight = 1,
    kRoleSideLeft = 2,
    kRoleSideRight = 3,
    kRoleSub = 4,
    kRoleCenter = 5,
    kRoleBackLeft = 6,
    kRoleBackRight = 7,
};
inline constexpr int kRoleCount = 8;
inline constexpr int kNoRole = 8;  // the locate byte's "no speaker"

struct RoleName {
    const char* shortName;  // FL, FR, SL, SR, SUB, CEN, SBL, SBR
    EqText text;            // the role list's entry, Chinese and English
};

// In the order of the role lists (the role values 0..7).
inline constexpr std::array<RoleName, kRoleCount> kRoleNames{{
    {"FL", {"前置左", "CH-L"}},
    {"FR", {"前置右", "CH-R"}},
    {"SL", {"侧环绕左", "CH-SL"}},
    {"SR", {"侧环绕右", "CH-SR"}},
    {"SUB", {"超低", "CH-SUB"}},
    {"CEN", {"中置", "CH-CEN"}},
    {"SBL", {"后环绕左", "CH-SBL"}},
    {"SBR", {"后环绕右", "CH-SBR"}},
}};

}  // namespace dsptune
