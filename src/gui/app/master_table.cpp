/*
 * Keeps the fixed tables that tie each pair of ribbon ids to a module and address, with the
 * lookups and label formatting that go with them. The lookups scan a table and return a pointer to
 * its static entry, valid for the whole run, or nullptr for an unknown id.
 */
#include "gui/app/master_table.h"

namespace dsptune {

// Row order matters, because ribbon panels and kNoiseGateIndex index this array. The field after
// the guard is the mute address, as in 15 for the first row, matching the first mute switch.
const std::array<MasterValue, 6> kMasterValues{{
    {{32829, 32858},
     {32832, 32857},
     1,
     14,
     VolumeGuard::kMaxMicrophone,
     15,
     {"话筒音量:", "Mic    Vol: "},
     {"话筒音量:", "Mic    Vol: "},
     {3, 3}},
    {{32830, 32861},
     {32833, 32860},
     1,
     16,
     VolumeGuard::kNone,
     -1,
     {"效果总音量:", "Effect    Vol:"},
     {"效果总音量:", "Effect    Vol:"},
     {3, 3}},
    {{32918, 32919},
     {32920, 32921},
     3,
     24,
     VolumeGuard::kNone,
     25,
     {"混响音量:  ", "Reverb Vol:"},
     {"混响音量:", "Reverb Vol:"},
     {3, 3}},
    {{32806, 32864},
     {32837, 32863},
     2,
     28,
     VolumeGuard::kNone,
     29,
     {"回声音量:", "Echo Vol:"},
     {"回声音量:", "Echo Vol:"},
     {3, 3}},
    {{32831, 32867},
     {32834, 32866},
     4,
     12,
     VolumeGuard::kMaxMusic,
     13,
     {"音乐音量:", "Music Vol:"},
     {"音乐音量:", "Music Vol:"},
     {3, 3}},
    {{32846, 32879},
     {32842, 32878},
     4,
     22,
     VolumeGuard::kNone,
     -1,
     {"音乐噪声门:", "Noisegate:"},
     {"音乐噪声门:", "Noisegate:"},
     {3, 7}},
}};

const std::array<MuteSwitch, 5> kMuteSwitches{{
    {{32847, 32859}, 1, 15},
    {{32848, 32862}, 3, 25},
    {{32849, 32865}, 2, 29},
    {{32850, 32868}, 4, 13},
    {{32939, 32940}, 1, 17},
}};

// Compares slider ids only; a label id yields nullptr.
const MasterValue* FindMasterValue(int sliderId) {
    for (const MasterValue& control : kMasterValues)
        if (control.sliders[0] == sliderId || control.sliders[1] == sliderId) return &control;
    return nullptr;
}

const MuteSwitch* FindMuteSwitch(int id) {
    for (const MuteSwitch& mute : kMuteSwitches)
        if (mute.ids[0] == id || mute.ids[1] == id) return &mute;
    return nullptr;
}

QString MasterLabelText(const TextPair& prefix, const MasterValue& control, int value) {
    // arg() pads on the left and applies to the literal alone, so the prefix is left untouched. A
    // value of 50 in width 3 becomes one space and 50.
    return Tr(prefix) + QStringLiteral("%1").arg(value, control.width[size_t(LanguageIndex() == 1)]);
}

QString PitchText(const TextPair& text, int pitch) {
    // The sign is shown for zero too: 3 gives +3 and 0 gives +0.
    return Tr(text) + QString::asprintf("%+d", pitch);
}

}  // namespace dsptune
