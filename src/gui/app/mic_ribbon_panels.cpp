/*
 * Adds a panel of microphone readouts to the Input and Output categories, with the readouts made
 * by the status panes.
 */
#include "gui/app/mic_ribbon_panels.h"

#include "gui/app/ribbon_layout.h"
#include "gui/app/status_panes.h"
#include "gui/shared/language.h"
#include "gui/widgets/ribbon_bar.h"
#include "gui/widgets/ribbon_icons.h"
#include "gui/widgets/ribbon_panel.h"

namespace dsptune {
namespace {

constexpr TextPair kMicPanelName{"无线话筒", "Wireless mics"};

}  // namespace

// Checks both languages, so a caption set before a language change is still recognised.
bool IsMicPanelCaption(const QString& caption) {
    return caption == QString::fromUtf8(kMicPanelName[0]) || caption == QString::fromUtf8(kMicPanelName[1]);
}

void PlaceMicPanels(CRibbonBar& ribbon, CStatusPanes& panes) {
    for (const int category : {kInputCategory, kOutputCategory}) {
        // The callback keeps references to the ribbon and the panes, so both must still exist when
        // the category is built.
        ribbon.buildWhenShown(category, [&ribbon, &panes, category] {
            CRibbonPanel* panel = ribbon.addPanel(category, Tr(kMicPanelName));
            panel->setFoldable(RibbonIconImage(RibbonIcon::kWirelessMic));
            // Counts on category indexes 0 and 1: Input starts at 32926 and Output six ids later,
            // at 32932.
            const int first = kMicPaneFirstId + category * kMicPaneSecondPlace;
            for (int id = first; id < first + kMicPaneSecondPlace; ++id)
                panel->addElement(panes.createMicPane(id, panel));
            QObject::connect(&LanguageNotifier::Instance(), &LanguageNotifier::languageChanged, panel,
                             [panel] { panel->setCaption(Tr(kMicPanelName)); });
        });
    }
}

}  // namespace dsptune
