#pragma once
// Code texts and geometry shared by the files of the speaker placement page (CSSVCDlg). The texts are
// the captions shown before the language table is applied (and where it lacks the key).
#include <QColor>
#include <array>

#include "core/dsp/room_model.h"
#include "gui/shared/language.h"

namespace dsptune::placement_page {

inline const QColor kBackground(240, 250, 255);

inline constexpr TextPair kRoomSizeText{"房间大小", "Room size"};
inline constexpr TextPair kUnitText{"长度单位:米(m)", "Unit:m"};
inline constexpr TextPair kWidthText{"宽(m)", "Width(m)"};
inline constexpr TextPair kLengthText{"长(m)", "Length(m)"};
inline constexpr TextPair kModifyText{"立即修改", "Modify"};
inline constexpr TextPair kListenerText{"听众位置", "Audience source"};
inline constexpr TextPair kCenterText{"居中", "Center"};
inline constexpr TextPair kSpeakersText{"声源的位置", "Sound source"};
inline constexpr TextPair kResetText{"复位", "Reset"};
inline constexpr TextPair kLocateText{"定位", "Locate"};
inline constexpr TextPair kChannelText{"通道%1", "CH %1"};
// The label before speaker k's edits.
inline constexpr std::array<TextPair, kSpeakerCount> kSpeakerLabelTexts{{
    {"前置左", "L"},
    {"中置", "CEN"},
    {"前置右", "R"},
    {"后环绕左", "SBL"},
    {"超低", "SUB"},
    {"后环绕右", "SBR"},
    {"侧环绕左", "SL"},
    {"侧环绕右", "SR"},
}};

// Page geometry (pixels).
inline constexpr int kMargin = 8;
inline constexpr int kGap = 6;
inline constexpr int kTabHeight = 28;
inline constexpr int kRowHeight = 24;
inline constexpr int kRowPitch = 27;
inline constexpr int kButtonHeight = 26;
inline constexpr int kGroupTop = 20;    // from a group's top to its first row
inline constexpr int kGroupInset = 10;  // from a group's sides to its controls
inline constexpr int kSizeEditWidth = 44;
inline constexpr int kPositionEditWidth = 58;
inline constexpr int kSpinWidth = 16;
inline constexpr int kStripHeight = 104;  // the channel strip under the diagram

}  // namespace dsptune::placement_page
