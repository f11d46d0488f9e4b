#pragma once
// The texts of the room diagram. The diagram speaks the language its page gave it (SetLanguage), so
// the pairs are indexed by that, not through Tr().
#include <array>

#include "core/dsp/room_model.h"
#include "gui/shared/language.h"

namespace dsptune {

// The text under speaker k = 0..7: its Chinese name with its short name, or the short name alone.
inline constexpr std::array<TextPair, kSpeakerCount> kSpeakerDiagramTexts{{
    {"前置左(L)", "L"},
    {"中置(CEN)", "CEN"},
    {"前置右(R)", "R"},
    {"后环绕左(SBL)", "SBL"},
    {"超低(SUB)", "SUB"},
    {"后环绕右(SBR)", "SBR"},
    {"侧环绕左(SL)", "SL"},
    {"侧环绕右(SR)", "SR"},
}};

}  // namespace dsptune
