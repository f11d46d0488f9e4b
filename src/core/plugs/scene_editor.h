#pragma once
// The rows of one scene as the scene page edits them, without any window: showing a scene from the
// mirror, the editing actions with their refusals, the changed mark, and the bytes Save stores.
#include <cstdint>
#include <optional>
#include <vector>

#include "core/plugs/plug_record.h"
#include "core/plugs/scene.h"

namespace dsptune {

// One row: its number (position + 1 when it was made; moves keep the numbers in place) and its item
// value, value << 8 | target.
struct SceneRow {
    int number = 0;
    uint16_t item = 0;

    uint8_t target() const { return uint8_t(item & 0xFF); }
    uint8_t value() const { return uint8_t(item >> 8); }
    SceneCommand command() const { return {target(), value()}; }
    bool operator==(const SceneRow&) const = default;
};

// Why an editing action did nothing; texts/plug_texts.h words them.
enum class SceneRefusal {
    kNone,
    kFull,         // "情景指令已达最大数量": 28 rows already
    kNoPlug,       // "请选择一个插座"
    kNoKey,        // "请选择一个遥控键名"
    kNoRow,        // "请选择列表项" (the replace actions)
    kNoSelection,  // "请先选择列表项" (delete and the moves)
    kAlreadyFirst,
    kAlreadyLast,
};

// The value a plug command takes from the page's controls: a switch plug 99 when on else 0, a dimmer
// its slider's level, any other kind 0.
uint8_t CurrentPlugValue(PlugKind kind, bool switchOn, int dimmerLevel);

class SceneEditor {
  public:
    // The rows of a stored scene: commands up to the first empty target; delays, and plug commands
    // whose node is present; absent plugs and HDMI commands are left out. Clears the changed mark.
    void Show(const SceneBytes& scene, const NodeTable& nodes);

    const std::vector<SceneRow>& rows() const { return rows_; }
    bool changed() const { return changed_; }

    // A plug command of value for node (nullopt: no plug chosen).
    SceneRefusal AddPlugCommand(std::optional<int> node, uint8_t value);
    // Transmit key index (0..31) of node's IR key file.
    SceneRefusal AddKeyCommand(std::optional<int> node, std::optional<int> keyIndex);
    SceneRefusal AddDelay(int seconds);
    SceneRefusal ResetPlugCommand(std::optional<size_t> row, std::optional<int> node, uint8_t value);
    SceneRefusal ResetKeyCommand(std::optional<size_t> row, std::optional<int> node,
                                 std::optional<int> keyIndex);
    SceneRefusal ResetDelay(std::optional<size_t> row, int seconds);
    SceneRefusal Delete(std::optional<size_t> row);
    // Swap the selected row's command with its neighbour's; the moved row is then at row - 1 / row + 1.
    SceneRefusal MoveUp(std::optional<size_t> row);
    SceneRefusal MoveDown(std::optional<size_t> row);
    void Clear();

    // The 56 bytes of the rows (zeros after the last); clears the changed mark.
    SceneBytes Save();

  private:
    SceneRefusal Append(uint16_t item);
    SceneRefusal Replace(std::optional<size_t> row, uint16_t item);
    SceneRefusal Swap(std::optional<size_t> row, int step);

    std::vector<SceneRow> rows_;
    bool changed_ = false;
};

}  // namespace dsptune
