#include "core/plugs/scene_editor.h"

#include <algorithm>
#include <utility>

#include "core/link/zwave_frame.h"
#include "core/plugs/plug_control.h"

namespace dsptune {
namespace {

uint16_t Item(uint8_t target, uint8_t value) {
    return uint16_t(value << 8 | target);
}

}  // namespace

uint8_t CurrentPlugValue(PlugKind kind, bool switchOn, int dimmerLevel) {
    switch (kind) {
        case PlugKind::kSwitch:
            return switchOn ? zwave::kValueMaxLevel : zwave::kValueOff;
        case PlugKind::kDimmer:
            return uint8_t(std::clamp(dimmerLevel, 0, int(zwave::kValueMaxLevel)));
        default:
            return 0;
    }
}

void SceneEditor::Show(const SceneBytes& scene, const NodeTable& nodes) {
    rows_.clear();
    changed_ = false;
    for (const SceneCommand& c : DecodeScene(scene)) {
        if (c.empty()) break;
        const bool plug = c.target >= kFirstPlugNode && c.target <= kLastPlugNode && nodes.present(c.target);
        if (c.target == kDelayTarget || plug)
            rows_.push_back({int(rows_.size()) + 1, Item(c.target, c.value)});
    }
}

SceneRefusal SceneEditor::Append(uint16_t item) {
    rows_.push_back({int(rows_.size()) + 1, item});
    changed_ = true;
    return SceneRefusal::kNone;
}

SceneRefusal SceneEditor::Replace(std::optional<size_t> row, uint16_t item) {
    if (!row || *row >= rows_.size()) return SceneRefusal::kNoRow;
    rows_[*row].item = item;
    changed_ = true;
    return SceneRefusal::kNone;
}

SceneRefusal SceneEditor::AddPlugCommand(std::optional<int> node, uint8_t value) {
    if (rows_.size() >= kSceneCommandCount) return SceneRefusal::kFull;
    if (!node) return SceneRefusal::kNoPlug;
    return Append(Item(uint8_t(*node), value));
}

SceneRefusal SceneEditor::AddKeyCommand(std::optional<int> node, std::optional<int> keyIndex) {
    if (rows_.size() >= kSceneCommandCount) return SceneRefusal::kFull;
    if (!node) return SceneRefusal::kNoPlug;
    if (!keyIndex) return SceneRefusal::kNoKey;
    return Append(Item(uint8_t(*node), uint8_t(zwave::kTransmitKeyBase + *keyIndex)));
}

SceneRefusal SceneEditor::AddDelay(int seconds) {
    if (rows_.size() >= kSceneCommandCount) return SceneRefusal::kFull;
    return Append(Item(kDelayTarget, uint8_t(seconds)));
}

SceneRefusal SceneEditor::ResetPlugCommand(std::optional<size_t> row, std::optional<int> node,
                                           uint8_t value) {
    if (!node) return SceneRefusal::kNoPlug;
    return Replace(row, Item(uint8_t(*node), value));
}

SceneRefusal SceneEditor::ResetKeyCommand(std::optional<size_t> row, std::optional<int> node,
                                          std::optional<int> keyIndex) {
    if (!node) return SceneRefusal::kNoPlug;
    if (!row || *row >= rows_.size()) return SceneRefusal::kNoRow;
    if (!keyIndex) return SceneRefusal::kNoKey;
    return Replace(row, Item(uint8_t(*node), uint8_t(zwave::kTransmitKeyBase + *keyIndex)));
}

SceneRefusal SceneEditor::ResetDelay(std::optional<size_t> row, int seconds) {
    return Replace(row, Item(kDelayTarget, uint8_t(seconds)));
}

SceneRefusal SceneEditor::Delete(std::optional<size_t> row) {
    if (!row || *row >= rows_.size()) return SceneRefusal::kNoSelection;
    rows_.erase(rows_.begin() + std::ptrdiff_t(*row));
    changed_ = true;
    return SceneRefusal::kNone;
}

// The numbers stay in place; the commands trade rows.
SceneRefusal SceneEditor::Swap(std::optional<size_t> row, int step) {
    if (!row || *row >= rows_.size()) return SceneRefusal::kNoSelection;
    if (step < 0 && *row == 0) return SceneRefusal::kAlreadyFirst;
    if (step > 0 && *row + 1 == rows_.size()) return SceneRefusal::kAlreadyLast;
    std::swap(rows_[*row].item, rows_[size_t(std::ptrdiff_t(*row) + step)].item);
    changed_ = true;
    return SceneRefusal::kNone;
}

SceneRefusal SceneEditor::MoveUp(std::optional<size_t> row) {
    return Swap(row, -1);
}

SceneRefusal SceneEditor::MoveDown(std::optional<size_t> row) {
    return Swap(row, 1);
}

void SceneEditor::Clear() {
    rows_.clear();
    changed_ = true;
}

SceneBytes SceneEditor::Save() {
    SceneCommands commands{};
    for (size_t i = 0; i < rows_.size() && i < kSceneCommandCount; ++i) commands[i] = rows_[i].command();
    changed_ = false;
    return EncodeScene(commands);
}

}  // namespace dsptune
