#pragma once
// The processor's master controls as the ribbon carries them twice (Input and Output categories):
// volume and noise-gate sliders with their value labels, the music pitch, the five mute switches and
// the mode-slot commands.
#include <QString>
#include <array>
#include <cstdint>

#include "gui/shared/language.h"

namespace dsptune {

enum class VolumeGuard { kNone, kMaxMicrophone, kMaxMusic };

// One slider pair with its label pair. The ribbon panel index is the control's place in kMasterValues.
struct MasterValue {
    std::array<int, 2> sliders;  // Input, Output
    std::array<int, 2> labels;
    uint8_t module, address;
    VolumeGuard guard;
    int muteAddress;           // address of the mute shadow in the same module, -1 when not checked
    TextPair prefix;           // label prefix used when a value changes
    TextPair relabelPrefix;    // label prefix used by the language relabelling
    std::array<int, 2> width;  // "%3d" / "%7d" by language
};

// Microphone, effect, reverb, echo, music volume (ribbon panels 0..4), then the music noise gate.
inline constexpr int kNoiseGateIndex = 5;
extern const std::array<MasterValue, 6> kMasterValues;

struct MuteSwitch {
    std::array<int, 2> ids;
    uint8_t module, address;
};
// Microphone, reverb, echo, music, effect.
extern const std::array<MuteSwitch, 5> kMuteSwitches;

inline constexpr std::array<int, 2> kPitchSliders{32841, 32880};
inline constexpr uint8_t kPitchModule = 4, kPitchAddress = 21;
inline constexpr int kPitchPanel = 5;
inline constexpr int kPitchMin = -5, kPitchMax = 5;
inline constexpr TextPair kPitchPrefix{"音乐变调:", "Music Pitch:"};
inline constexpr TextPair kPitchPanelName{"音乐变调", "Music Pitch"};

// Mode slots: load 32910..32913, store 32914..32917, reset 32823..32826.
inline constexpr int kLoadSlotFirst = 32910, kStoreSlotFirst = 32914, kResetSlotFirst = 32823;
inline constexpr int kSlotCount = 4;

inline constexpr int kEqBypassId = 1121;
inline constexpr int kEqResetId = 1122;
inline constexpr int kMachineResetId = 32811;
inline constexpr int kInputSourceId = 32922;

// The value or mute entry a ribbon id belongs to, or nullptr.
const MasterValue* FindMasterValue(int sliderId);
const MuteSwitch* FindMuteSwitch(int id);

// "%s%3d" (or "%s%7d") of the prefix and value in the current language.
QString MasterLabelText(const TextPair& prefix, const MasterValue& control, int value);
// "%s%+-d" of text and the pitch.
QString PitchText(const TextPair& text, int pitch);

}  // namespace dsptune
