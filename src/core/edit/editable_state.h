#pragma once
// What the user edits on the pages, captured whole: the parameter image, the EQ block, the shadow
// values and the working values kept beside them. Undo, redo and the A/B compare keep such states and
// bring the session back to one of them (ApplyEditable).
#include <array>
#include <cstdint>
#include <vector>

#include "core/state/decode_image.h"
#include "core/state/device_state.h"
#include "core/state/image_walk.h"
#include "core/state/parameter_table.h"

namespace dsptune {

class Session;

struct EditableState {
    Image image{};
    std::array<uint8_t, kEqBlockSize> eqBlock{};
    ShadowValues shadows;
    WorkingValues working;
};

EditableState CaptureEditable(const Session& session);

// Every edit changes the image or the EQ block; the shadow and working values only follow them, so
// two states with the same bytes count as the same.
bool SameBytes(const EditableState& a, const EditableState& b);

// The parts of the EQ block outside the band records, each written whole with opcode 133.
enum class EqBlockField { kRoomLevels, kRoomGeometry, kMicBassLevel, kLocate, kRest };

struct EqBlockRange {
    size_t offset;
    size_t size;
};
EqBlockRange RangeOf(EqBlockField field);

struct BandRef {
    int set;
    int band;
    bool operator==(const BandRef&) const = default;
};

// Where two states differ, in the order ApplyEditable sends it.
struct EditDifference {
    std::vector<EqBlockField> fields;
    std::vector<BandRef> bands;
    std::vector<DspRecordRef> records;  // as the target image lays them out

    bool empty() const { return fields.empty() && bands.empty() && records.empty(); }
};

EditDifference Differences(const EditableState& from, const EditableState& to);

// base with every part in which from and to differ taken from to: a byte of the image or the EQ
// block, a shadow value, a working value. Undoing a step is Patched(current, after, before); while
// nothing else changed since the step, that is the state before it, byte for byte.
EditableState Patched(const EditableState& base, const EditableState& from, const EditableState& to);

}  // namespace dsptune
