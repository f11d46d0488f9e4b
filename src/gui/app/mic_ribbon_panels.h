#pragma once
// The wireless-microphone readouts on the ribbon: one foldable "无线话筒" / "Wireless mics" panel in each
// volume category, readouts 32926..32931 in the Input category and 32932..32937 in the Output one.
#include <QString>

namespace dsptune {

class CRibbonBar;
class CStatusPanes;

// The caption of either language.
bool IsMicPanelCaption(const QString& caption);

// Adds the panels after the others as each category is built; the status panes keep their readouts current and the captions
// follow the language.
void PlaceMicPanels(CRibbonBar& ribbon, CStatusPanes& panes);

}  // namespace dsptune
