/*
 * Fills a plug combo box and reads the chosen node back from its item data.
 */
#include "gui/plugs/plug_choice.h"

#include <QComboBox>

#include "core/plugs/plug_record.h"
#include "core/state/plug_state.h"

namespace dsptune {

void FillPlugChoice(QComboBox* box, const PlugState& plugs) {
    const std::optional<int> chosen = ChosenPlug(box);
    const QSignalBlocker blocker(box);
    box->clear();
    for (int node : plugs.nodes.Plugs())
        box->addItem(QString::fromStdU16String(MirroredPlugRecord(plugs, node).name), node);
    // Needed even without a choice, as adding to an empty box selects index 0. For a vanished node
    // findData returns -1, which also leaves nothing chosen.
    box->setCurrentIndex(chosen ? box->findData(*chosen) : -1);
}

std::optional<int> ChosenPlug(const QComboBox* box) {
    if (box->currentIndex() < 0) return std::nullopt;
    return box->currentData().toInt();
}

}  // namespace dsptune
