/*
 * Builds a button's menu and routes each chosen item to one callback by its id.
 */
#include "gui/widgets/command_menu.h"

#include <QMenu>
#include <QToolButton>

#include "gui/widgets/control_id.h"

namespace dsptune {

QMenu* AttachCommandMenu(QToolButton* button, const CommandItems& items, std::function<void(int)> command) {
    auto* menu = new QMenu(button);
    for (const auto& [itemId, itemText] : items) {
        QAction* action = menu->addAction(itemText);
        TagControl(action, itemId);
        // The id is copied into the lambda because itemId is gone once the loop ends.
        QObject::connect(action, &QAction::triggered, button,
                         [command, itemId = itemId] { command(itemId); });
    }
    button->setMenu(menu);
    return menu;
}

}  // namespace dsptune
