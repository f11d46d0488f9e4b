#pragma once
// The editor's ribbon: the application menu, the Input and Output categories with their eight panels,
// the tab-row buttons, and the relabelling that follows every language change.
#include <QString>
#include <Qt>

namespace dsptune {

class CRibbonBar;
class Session;

inline constexpr int kInputCategory = 0, kOutputCategory = 1;

// Commands of the application menu and the tab row.
inline constexpr int kOpenIds[] = {57601, 32827, 32881};
inline constexpr int kSaveIds[] = {57603, 32828, 32882};
inline constexpr int kExitId = 57665;
inline constexpr int kNetworkId = 32938, kFeaturesId = 32887, kRemoteId = 32812, kLanguageId = 32805;
inline constexpr int kAboutId = 57664, kPlugControlId = 32771;
// The plug control window's key.
inline constexpr Qt::Key kPlugControlKey = Qt::Key_F8;
// The machine settings window (also opened by releasing F7).
inline constexpr int kMachineSettingsId = 32950;
// Undo, redo and the A/B compare (switch, keep A, keep B).
inline constexpr int kUndoId = 33001, kRedoId = 33002;
inline constexpr int kCompareId = 33003, kKeepAId = 33004, kKeepBId = 33005;
// "Work offline": a checkable tab-row button, checked while the editor works without a processor.
inline constexpr int kOfflineId = 32961;

// Builds every element with the captions of the current language; the Output category's panels wait
// for its first showing.
void BuildRibbon(CRibbonBar& ribbon);

// Renames the volume categories and their panels, rewrites the value labels from the shadow values
// and the pitch, and the captions of the file, mode, menu and tab-row buttons.
void RelabelRibbon(CRibbonBar& ribbon, const Session& session);
// Renames the panels of a volume category the way the relabelling does.
void RelabelPanels(CRibbonBar& ribbon, int category, const Session& session);

// The category names of either language.
bool IsInputCategoryName(const QString& name);
bool IsOutputCategoryName(const QString& name);
// 1 when the active category is the Output category, otherwise 0: the twin whose slider counts.
int ActiveTwin(const CRibbonBar& ribbon);

}  // namespace dsptune
