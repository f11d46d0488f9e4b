#include "core/settings/machine_settings.h"

#include <algorithm>
#include <cctype>

namespace dsptune {
namespace {

constexpr size_t kSaveModeBytes = 3;  // bytes 0, 1 and 2
constexpr size_t kMicStartByte = 3, kMusicStartByte = 4;
constexpr size_t kLockByte = 7;
constexpr size_t kPowerOnByte = 11;
constexpr size_t kOutputByte = 12;
constexpr uint8_t kHdmiBits = 0x0F, kHdmiMuted = 0x01;
constexpr int kRouteShift = 4;
constexpr uint8_t kNoRouteFrom = 48;

size_t StartByte(VolumeChannel channel) {
    return channel == VolumeChannel::kMicrophone ? kMicStartByte : kMusicStartByte;
}

size_t MaxByte(VolumeChannel channel) {
    return channel == VolumeChannel::kMicrophone ? kMaxMicVolumeByte : kMaxMusicVolumeByte;
}

bool SameLetters(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
    });
}

}  // namespace

int StartVolume(const MachineRecord& record, VolumeChannel channel) {
    return record[StartByte(channel)];
}

void SetStartVolume(MachineRecord& record, VolumeChannel channel, int volume) {
    record[StartByte(channel)] = uint8_t(std::clamp(volume, kStartVolumeOff, MaxVolume(record, channel)));
}

void EnableStartVolume(MachineRecord& record, VolumeChannel channel, int playingVolume) {
    const int maximum = std::max(1, MaxVolume(record, channel));
    record[StartByte(channel)] = uint8_t(std::clamp(playingVolume, 1, maximum));
}

int MaxVolume(const MachineRecord& record, VolumeChannel channel) {
    return record[MaxByte(channel)];
}

bool SetMaxVolume(MachineRecord& record, VolumeChannel channel, int maximum) {
    record[MaxByte(channel)] = uint8_t(std::clamp(maximum, 1, kMaxVolumeLimit));
    uint8_t& start = record[StartByte(channel)];
    if (start <= record[MaxByte(channel)]) return false;
    start = record[MaxByte(channel)];
    return true;
}

SaveMode GetSaveMode(const MachineRecord& record) {
    return record[0] == 0 ? SaveMode::kByPower : SaveMode::kByMode;
}

void SetSaveMode(MachineRecord& record, SaveMode mode) {
    std::fill_n(record.begin(), kSaveModeBytes, uint8_t(mode));
}

bool PanelLocked(const MachineRecord& record) {
    return record[kLockByte] != 0;
}

void SetPanelLock(MachineRecord& record, bool locked) {
    record[kLockByte] = locked ? 1 : 0;
}

int PowerOnMode(const MachineRecord& record) {
    return record[kPowerOnByte];
}

void SetPowerOnMode(MachineRecord& record, int mode) {
    record[kPowerOnByte] = uint8_t(std::clamp(mode, kPowerOnAuto, kPowerOnLast));
}

bool HdmiMuted(const MachineRecord& record) {
    return (record[kOutputByte] & kHdmiBits) == kHdmiMuted;
}

void SetHdmiMute(MachineRecord& record, bool muted) {
    record[kOutputByte] = uint8_t((record[kOutputByte] & ~kHdmiBits) | (muted ? kHdmiMuted : 0));
}

std::optional<SurroundRoute> Route(const MachineRecord& record) {
    if (record[kOutputByte] >= kNoRouteFrom) return std::nullopt;
    return SurroundRoute(record[kOutputByte] >> kRouteShift);
}

void SetRoute(MachineRecord& record, SurroundRoute route) {
    record[kOutputByte] = uint8_t((record[kOutputByte] & kHdmiBits) | (uint8_t(route) << kRouteShift));
}

bool ModelHidesHdmi(std::string_view model) {
    constexpr std::string_view kWithoutHdmi[] = {"ALDER", "ELM", "BIRCH", "DAPHNE", "PINE", "OLIVE2"};
    return std::any_of(std::begin(kWithoutHdmi), std::end(kWithoutHdmi),
                       [model](std::string_view name) { return SameLetters(model, name); });
}

}  // namespace dsptune
