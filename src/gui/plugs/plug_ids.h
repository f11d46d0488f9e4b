#pragma once
// The dialog and control ids of the plug windows, by which their language tables name them.
namespace dsptune::plug_ids {

// CDialogHomeTheater, the plug control window.
inline constexpr int kHomeTheater = 479;
inline constexpr int kPowerOn = 1068, kPowerOnLabel = 1005, kPowerOff = 1069, kPowerOffLabel = 1007;
inline constexpr int kReset = 1078, kHelp = 1079;
inline constexpr int kListButton = 1074, kSceneButton = 1077, kLearnButton = 1080;
inline constexpr int kPageContainer = 1226;

// CDlgZwaveList, the plug list page.
inline constexpr int kListPage = 481;
inline constexpr int kPlugList = 1223, kDeletePlug = 1075, kAddPlug = 1076;

// CDialogZwaveRemoter, the scene page.
inline constexpr int kScenePage = 482;
inline constexpr int kSceneCombo = 1217, kCommandList = 1223;
inline constexpr int kPlugCombo = 1134, kPlugLabel = 1228, kOnCheck = 1045;
inline constexpr int kLevelSlider = 1014, kLevelValue = 1008;
inline constexpr int kKeyCombo = 1135, kKeyLabel = 1229, kLearnedOnly = 1238;
inline constexpr int kDelaySlider = 1237, kDelayLabel = 1239, kDelayValue = 1009;
inline constexpr int kAddValue = 1068, kAddKey = 1236, kAddDelay = 1235;
inline constexpr int kResetValue = 1240, kResetKey = 1241, kResetDelay = 1242;
inline constexpr int kDeleteRow = 1069, kUp = 1075, kDown = 1076, kClear = 1077;
inline constexpr int kSave = 1074, kTest = 1081;

// CRemoteLearnDlg, the infrared learn page.
inline constexpr int kLearnPage = 516;
inline constexpr int kLearnPlugCombo = 1134, kLearnPlugLabel = 1228, kKeyList = 1223;
inline constexpr int kKeyName = 1038, kKeyNameLabel = 1229;
inline constexpr int kLearn = 1233, kTransmit = 1232, kRename = 1234, kClearKey = 1235;

// CDlgZwaveEdit, the plug property dialog.
inline constexpr int kPropertyDialog = 480;
inline constexpr int kKindCombo = 1134, kKindLabel = 1005, kNameEdit = 1038, kNameLabel = 1007;
inline constexpr int kOk = 1, kCancel = 2;

// CDlgZwaveLight, the dimmer window.
inline constexpr int kDimmerWindow = 484;
inline constexpr int kVoltageSlider = 1014, kVoltageValue = 1232, kVoltageOff = 1070, kVoltageMax = 1071;
inline constexpr int kVoltageLabel = 1005, kVoltageTip = 1007;
inline constexpr int kWarning1 = 1237, kWarning2 = 1238, kWarning3 = 1239;

// CDlgZwaveSwitch, the switch window.
inline constexpr int kSwitchWindow = 485;
inline constexpr int kSwitchOn = 1068, kSwitchOnLabel = 1005, kSwitchOff = 1069, kSwitchOffLabel = 1007;

// CWaitDlg, the operation wait dialog.
inline constexpr int kWaitDialog = 486;
inline constexpr int kWaitMessage = 1218, kWaitProgress = 1217, kWaitAbort = 3;

}  // namespace dsptune::plug_ids
