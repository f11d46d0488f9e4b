#pragma once
// Transfers between the processor's plug memory and the PC's mirror: whole records and whole scenes,
// each a waited write (opcode 19) or read (opcode 20) whose reply the dispatcher stores.
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/state/plug_state.h"

namespace dsptune {

class Session;

// How a plug memory write ended. A write is a waited one: the processor answers it, or not.
enum class PlugWrite {
    kAnswered,    // the processor answered it
    kUnanswered,  // it went to the link, and no answer came within the reply wait
    kQueued,      // queued by a thread that never waits (the editor's UI thread): its end is not known here
    kNotSent,     // no link took it, or the block does not fit the plug memory
};

// [0x13, address high, address low, len, bytes] (TCP on the device channel), then, on a thread that may
// wait, the wait for its answer. Refuses (kNotSent) a block that would run past the plug memory or
// exceed one block's 56 bytes.
PlugWrite write_plug_memory(Session& session, size_t address, std::span<const uint8_t> bytes);
// [0x14, address high, address low, len]; the same bounds. 0 when refused.
int read_plug_memory(Session& session, size_t address, size_t length);

// Writes node's mirrored record, or scene's mirrored block, to the plug memory.
PlugWrite WritePlugRecord(Session& session, int node);
PlugWrite WriteScene(Session& session, size_t scene);
// Stores bytes as scene's mirror and writes it.
PlugWrite SaveScene(Session& session, size_t scene, const SceneBytes& bytes);

// Reads the record of every present node 2..232, ascending, then the six scenes, with the pauses the
// processor needs (30 ms before, 50 ms between).
void ZWAVE_ReadAll(Session& session);

// Zeroes the six scenes on the mirror and in the plug memory.
void ResetScenes(Session& session);

}  // namespace dsptune
