/*
 * Sends plug records and scenes from the session's mirror to the processor and requests them back.
 * Record and scene functions turn a node or scene number into an address, then use
 * write_plug_memory or read_plug_memory, which check the block's bounds and send it.
 */
#include "core/plugs/plug_memory.h"

#include <thread>

#include "core/link/codec.h"
#include "core/link/opcodes.h"
#include "core/link/senders.h"
#include "core/link/trace.h"
#include "core/state/session.h"

namespace dsptune {
namespace {

constexpr auto kReadAllStart = std::chrono::milliseconds(30);
constexpr auto kReadAllScenesPause = std::chrono::milliseconds(50);

// An empty block is refused too. A block may end exactly at the end of the memory: 10 bytes
// starting 10 before the end fit, 11 do not.
bool FitsPlugMemory(size_t address, size_t length) {
    return length > 0 && length <= kMaxBlockData && address + length <= kPlugMemorySize;
}

}  // namespace

int write_plug_memory(Session& session, size_t address, std::span<const uint8_t> bytes) {
    if (!FitsPlugMemory(address, bytes.size())) return 0;
    return SendPayload(session.transport(), MakeBlock(op::kPlugWrite, uint16_t(address), bytes), true);
}

int read_plug_memory(Session& session, size_t address, size_t length) {
    if (!FitsPlugMemory(address, length)) return 0;
    // The address goes high byte first, 0x0123 as 01 23. The length fits its single byte because
    // FitsPlugMemory has limited it.
    const uint8_t request[] = {op::kPlugRead, uint8_t(address >> 8), uint8_t(address), uint8_t(length)};
    return SendPayload(session.transport(), request, true);
}

int WritePlugRecord(Session& session, int node) {
    // Checked before the node number is used to look into the mirror or to form an address.
    if (!IsNode(node)) return 0;
    const PlugRecordBytes record = session.plugs.memory.Record(node);
    return write_plug_memory(session, PlugRecordAddress(node), record);
}

int WriteScene(Session& session, size_t scene) {
    if (scene >= kSceneCount) return 0;
    const SceneBytes bytes = session.plugs.memory.Scene(scene);
    return write_plug_memory(session, SceneAddress(scene), bytes);
}

int SaveScene(Session& session, size_t scene, const SceneBytes& bytes) {
    // The mirror is set first because WriteScene sends what the mirror holds.
    session.plugs.memory.SetScene(scene, bytes);
    return WriteScene(session, scene);
}

void ZWAVE_ReadAll(Session& session) {
    std::this_thread::sleep_for(kReadAllStart);
    Trace("ZWAVE_ReadAll\n");
    // The results are not looked at, so a read that fails does not keep the following ones from
    // being sent.
    for (int node : session.plugs.nodes.Plugs())
        read_plug_memory(session, PlugRecordAddress(node), kPlugRecordSize);
    std::this_thread::sleep_for(kReadAllScenesPause);
    for (size_t s = 0; s < kSceneCount; ++s) read_plug_memory(session, SceneAddress(s), kSceneSize);
}

void ResetScenes(Session& session) {
    for (size_t s = 0; s < kSceneCount; ++s) SaveScene(session, s, SceneBytes{});
}

}  // namespace dsptune
