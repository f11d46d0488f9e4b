#pragma once
// The drop-down of a ribbon button: one item per (ctrlId, text), each reporting its id when chosen.
#include <QString>
#include <functional>
#include <utility>
#include <vector>

class QMenu;
class QToolButton;

namespace dsptune {

using CommandItems = std::vector<std::pair<int, QString>>;

// Gives button a menu of the items; choosing one calls command with its id.
QMenu* AttachCommandMenu(QToolButton* button, const CommandItems& items, std::function<void(int)> command);

}  // namespace dsptune
