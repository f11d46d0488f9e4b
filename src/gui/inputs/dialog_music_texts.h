#pragma once
// Code texts, colours and geometry shared by the files of the microphone page (CDialogMusic).
#include <QColor>
#include <QWidget>
#include <array>

#include "gui/eq/eq_editor_ids.h"
#include "gui/shared/language.h"

namespace dsptune::music_page {

using dsptune::TagControl;

inline const QColor kBackground(240, 250, 255);

// The caption shown before the language table is applied (and when it lacks the key).
inline constexpr std::array<TextPair, 3> kChannelNames{{
    {"话筒模式1", "Mic CH A"},
    {"话筒模式2", "Mic CH B"},
    {"音乐", "Music"},
}};
inline constexpr std::array<TextPair, 4> kMicNames{{
    {"无线话筒", "Mic 1"},
    {"有线话筒", "Mic 2"},
    {"话筒口3", "Mic 3"},
    {"话筒口4", "Mic 4"},
}};
inline constexpr TextPair kRouteA{"模式1", "CH A"};
inline constexpr TextPair kRouteB{"模式2", "CH B"};
inline constexpr TextPair kGateCaption{"噪声门", "MNG"};
inline constexpr TextPair kVolumeCaption{"音量", "Vol"};
inline constexpr TextPair kMusicPeak{"音乐参数", "Music Peak"};
inline constexpr TextPair kReverbEqText{"混响均衡", "Reverb EQ"};
inline constexpr TextPair kReverbHintText{"点击下面方框进入混响均衡调节界面", "Click to enter reverb EQ"};
inline constexpr TextPair kEchoEqText{"回声均衡", "Echo EQ"};
inline constexpr TextPair kEchoHintText{"点击下面方框进入回声均衡调节界面", "Click to enter echo EQ"};
inline constexpr TextPair kEffectListName{"效果参数", "Effect parameters"};
inline constexpr TextPair kEchoTypeText{"回声类型：", "Echo Type"};
inline constexpr TextPair kEchoMonoText{"单声回声", "Mono"};
inline constexpr TextPair kEchoStereoText{"双声回声", "Stereo"};

// Page geometry (pixels).
inline constexpr int kMargin = 8;
inline constexpr int kGap = 6;
inline constexpr int kMicGroupWidth = 112;
inline constexpr int kMusicGroupWidth = 92;
inline constexpr int kStripHeight = 282;  // the microphone and music groups
inline constexpr int kEffectColumnWidth = 268;
inline constexpr int kBandListWidth = 272;

}  // namespace dsptune::music_page
