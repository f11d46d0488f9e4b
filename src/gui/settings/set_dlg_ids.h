/*
 * Plain constants, each pairing a control of the window with its number in the language table.
 * apply_language_table reads a child's ctrlId property and builds the key from it: 1073 in dialog
 * 335 gives IDD335_1073. A number changed here but not in the table finds no entry, and that
 * control keeps its old caption.
 */
#pragma once
// The control ids of the machine settings window (dialog 335), by which its language table names them.
namespace dsptune::set_dlg {

inline constexpr int kStartGroup = 1197;
inline constexpr int kMicStartCaption = 1005, kMicStartSlider = 1014, kMicStartValue = 1145,
                     kMicEnable = 1039;
inline constexpr int kMusicStartCaption = 1002, kMusicStartSlider = 1015, kMusicStartValue = 1146,
                     kMusicEnable = 1040;
inline constexpr int kMicMaxCaption = 1006, kMicMaxSlider = 1016, kMicMaxValue = 1147;
inline constexpr int kMusicMaxCaption = 1131, kMusicMaxSlider = 1019, kMusicMaxValue = 1150;
inline constexpr int kSaveModeGroup = 1201, kSaveModeCaption = 1239, kByPower = 1190, kByMode = 1191;
inline constexpr int kLockGroup = 1198, kLockPanel = 1046;
inline constexpr int kPowerOnGroup = 1202, kPowerOnCaption = 1238, kPowerOnMode = 1134;
inline constexpr int kRouteGroup = 1187, kRouteSlSr = 1192, kRouteSblSbr = 1195, kRouteBoth = 1199;
inline constexpr int kHdmiGroup = 1186, kHdmiMute = 1049;
// Slot 0..3 maps to kFactoryFirst + slot, so slot 2 is 32825.
inline constexpr int kFactoryGroup = 1183, kFactoryFirst = 32823;  // M1..M4: 32823..32826
inline constexpr int kApply = 1073, kCancel = 2;

}  // namespace dsptune::set_dlg
