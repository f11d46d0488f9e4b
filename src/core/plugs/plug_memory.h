#pragma once
// Transfers between the processor's plug memory and the PC's mirror: whole records and whole scenes,
// each a waited write (opcode 19) or read (opcode 20) whose reply the dispatcher stores.
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/state/plug_state.h"

namespace dsptune {

class Session;

// [0x13, address high, address low, len, bytes] (TCP on the device channel). Refuses (returns 0,
// sends nothing) a block that would run past the plug memory or exceed one block's 56 bytes.
int write_plug_memory(Session& session, size_t address, std::span<const uint8_t> bytes);
// [0x14, address high, address low, len]; the same bounds.
int read_plug_memory(Session& session, size_t address, size_t length);

// Writes node's mirrored record, or scene's mirrored block, to the plug memory.
int WritePlugRecord(Session& session, int node);
int WriteScene(Session& session, size_t scene);
// Stores bytes as scene's mirror and writes it.
int SaveScene(Session& session, size_t scene, const SceneBytes& bytes);

// Reads the record of every present node 2..232, ascending, then the six scenes, with the pauses the
// processor needs (30 ms before, 50 ms between).
void ZWAVE_ReadAll(Session& session);

// Zeroes the six scenes on the mirror and in the plug memory.
void ResetScenes(Session& session);

}  // namespace dsptune
