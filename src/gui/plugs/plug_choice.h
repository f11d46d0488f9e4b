#pragma once
// The plug combo boxes of the scene and learn pages: the present plugs by name, node id as item data.
#include <optional>

class QComboBox;

namespace dsptune {

struct PlugState;

// Refills the box from the node table and the mirrored records, keeping the chosen plug while it is
// still present; announces no change of the choice.
void FillPlugChoice(QComboBox* box, const PlugState& plugs);
// The node of the chosen plug; nullopt when none is chosen.
std::optional<int> ChosenPlug(const QComboBox* box);

}  // namespace dsptune
