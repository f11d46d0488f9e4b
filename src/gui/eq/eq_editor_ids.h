#pragma once
// Control ids of the EQ editor, the same on every page that embeds it.
#include <QString>
#include <QWidget>

#include "gui/shared/language.h"
#include "gui/widgets/control_id.h"

namespace dsptune::eq_ids {

inline constexpr int kPanel = 1040;
inline constexpr int kBandList = 1139;
inline constexpr int kTypeGroup = 1199;
inline constexpr int kFrequencyGroup = 1200;
inline constexpr int kGainGroup = 1201;
inline constexpr int kQGroup = 1202;
inline constexpr int kBandNumber = 1203;
inline constexpr int kFirstTypeRadio = 1204;  // 1204..1208: band types 1..5
inline constexpr int kLastTypeRadio = 1208;
inline constexpr int kGainSlider = 1209;
inline constexpr int kFrequencySlider = 1210;
inline constexpr int kQSlider = 1211;
inline constexpr int kGainEdit = 1212;
inline constexpr int kFrequencyEdit = 1213;
inline constexpr int kQEdit = 1214;
inline constexpr int kCrossoverList = 1134;  // a channel EQ's crossover family, with label 1215
inline constexpr int kCrossoverLabel = 1215;

// The element of a text pair for a page's language index (1 English, anything else Chinese).
inline QString TextFor(const TextPair& text, int language) {
    return QString::fromUtf8(text[language == 1 ? 1 : 0]);
}

}  // namespace dsptune::eq_ids
