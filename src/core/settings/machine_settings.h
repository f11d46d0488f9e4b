#pragma once
// The processor's 14-byte machine settings record and its rules: start and maximum volumes, the
// volume save mode, the panel lock, the power-on mode, the HDMI mute and the DTS/AC3 surround route.
// Value functions on a record; bytes they do not name stay as they are.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/state/device_state.h"

namespace dsptune {

using MachineRecord = std::array<uint8_t, kMachineSettingsSize>;

inline constexpr int kMaxVolumeLimit = 99;  // maximum volumes and start volumes: 1..99
inline constexpr int kStartVolumeOff = 0;   // a start volume of 0: not used
inline constexpr int kPowerOnAuto = 0;      // power-on mode 0 "Auto", 1..4 the slots M1..M4
inline constexpr int kPowerOnLast = 4;

enum class VolumeChannel { kMicrophone, kMusic };
enum class SaveMode : uint8_t { kByPower = 0, kByMode = 1 };
enum class SurroundRoute : uint8_t { kSlSr = 0, kSblSbr = 1, kBoth = 2 };

// Bytes 3 and 4: 0 when not used, otherwise the volume set at power-on.
int StartVolume(const MachineRecord& record, VolumeChannel channel);
// Clamped into 0..the channel's maximum.
void SetStartVolume(MachineRecord& record, VolumeChannel channel, int volume);
// Switching a start volume on takes the volume playing now, kept within 1..the maximum.
void EnableStartVolume(MachineRecord& record, VolumeChannel channel, int playingVolume);

// Bytes 5 and 6.
int MaxVolume(const MachineRecord& record, VolumeChannel channel);
// Clamped into 1..99; a start volume above the new maximum comes down to it. True when it did.
bool SetMaxVolume(MachineRecord& record, VolumeChannel channel, int maximum);

// Byte 0 (any value but 0 counts as by mode); setting it writes bytes 0, 1 and 2.
SaveMode GetSaveMode(const MachineRecord& record);
void SetSaveMode(MachineRecord& record, SaveMode mode);

// Byte 7.
bool PanelLocked(const MachineRecord& record);
void SetPanelLock(MachineRecord& record, bool locked);

// Byte 11: 0 Auto, 1..4 the slots M1..M4 (a byte above 4 is returned as read).
int PowerOnMode(const MachineRecord& record);
void SetPowerOnMode(MachineRecord& record, int mode);

// Byte 12, bits 0..3: muted when they hold 1. Muting writes 1 into them, unmuting 0; the route bits
// stay.
bool HdmiMuted(const MachineRecord& record);
void SetHdmiMute(MachineRecord& record, bool muted);

// Byte 12, bits 4..7: the route, or none when the byte is 48 or more (no route the window offers).
std::optional<SurroundRoute> Route(const MachineRecord& record);
// The route bits; the HDMI bits stay.
void SetRoute(MachineRecord& record, SurroundRoute route);

// Models without an HDMI output (the window hides its HDMI group); the name is compared without case.
bool ModelHidesHdmi(std::string_view model);

}  // namespace dsptune
