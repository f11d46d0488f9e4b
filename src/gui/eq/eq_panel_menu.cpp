// The context menus of the EQ panel: the band type menu and the copy/paste menu, in the panel's
// language. Each action carries its command id as data.
#include <QAction>
#include <QMenu>

#include "gui/eq/eq_panel.h"
#include "gui/eq/eq_panel_text.h"

namespace dsptune {

namespace {

// The id is stored as the action's data, where RunMenu reads it back.
void AddCommand(QMenu& menu, const TextPair& text, int language, int id) {
    menu.addAction(QString::fromUtf8(text[size_t(language)]))->setData(id);
}

}  // namespace

// Blocks until the menu closes. Dismissing it gives a null action, returned as 0, which matches no
// command id.
int CEqPanel::RunMenu(QMenu& menu, QPoint clientPos) {
    const QAction* chosen = menu.exec(mapToGlobal(clientPos));
    return chosen ? chosen->data().toInt() : 0;
}

void CEqPanel::PopUpTypeMenu(QPoint clientPos) {
    QMenu menu(this);
    for (int type = 0; type < int(kEqPanelTypeMenu.size()); ++type)
        AddCommand(menu, kEqPanelTypeMenu[size_t(type)], language_, kMenuTypeFirst + type);
    const int id = RunMenu(menu, clientPos);
    // The selection is tested again because exec runs an event loop, during which SetEqSet may
    // have cleared it.
    if (id < kMenuTypeFirst || id > kMenuTypeLast || selected_ < 0) return;
    // Ids count from PEQ: 2025 gives type 1 and 2029 gives type 5, so type 0 cannot be chosen
    // here.
    ApplyMenuType(selected_, id - (kMenuTypeFirst - 1));
    emit bandChanged(selected_);
}

void CEqPanel::PopUpCopyPasteMenu(QPoint clientPos) {
    QMenu menu(this);
    AddCommand(menu, kEqPanelCopyText, language_, kMenuCopyEq);
    AddCommand(menu, kEqPanelPasteText, language_, kMenuPasteEq);
    menu.addSeparator();
    AddCommand(menu, kEqPanelImportFiltersText, language_, kMenuImportFilters);
    AddCommand(menu, kEqPanelExportFiltersText, language_, kMenuExportFilters);
    // A dismissed menu returns 0 and none of the signals below is emitted.
    const int id = RunMenu(menu, clientPos);
    if (id == kMenuCopyEq) emit copyEqChosen(set_);
    if (id == kMenuPasteEq) emit pasteEqChosen(set_);
    if (id == kMenuImportFilters) emit importFiltersChosen(set_);
    if (id == kMenuExportFilters) emit exportFiltersChosen(set_);
}

}  // namespace dsptune
