#pragma once
// Inbound plug-controller frames (opcode 18), handled on the link's reader thread: every frame but an
// acknowledgement is acknowledged, then the node list, node reports and the callbacks of send data,
// set default, add node and remove node update the plug state and reach the owner as plug events.
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/state/plug_state.h"

namespace dsptune {

class Session;

// m[0] the report id or channel byte, m[1] = 18, m[2] the frame length, m[3] onwards the frame; length
// the bytes received. Nothing outside them is read.
void HandlePlugFrame(Session& session, const uint8_t* m, size_t length);

// An inbound plug-memory read reply (opcode 20: m[2..3] address, m[4] length, m[5].. data) into the
// mirror: at the start of the record or scene holding the address, never past its area; an address
// above 6859 is traced and stored nowhere.
void ZWaveReadMemFunc(PlugState& plugs, size_t address, std::span<const uint8_t> data);

// The plug event value: (node or callback id) << 16 | status or value.
constexpr uint32_t PlugEventValue(uint32_t high, uint32_t low) {
    return high << 16 | low;
}

}  // namespace dsptune
