#pragma once
// The remote block on the wire: learning one key, abandoning it, reading and writing the block. Every
// message is a waited send on the session's transport; a learned key arrives later as opcode 96,
// which the dispatcher stores into the block (byte 0 and byte k) before it tells the session's owner.
#include "core/state/device_state.h"

namespace dsptune {

class Session;

// [0x60, key]: the processor waits for key (1..25) on the remote and reports its code.
void LearnRemoteKey(Session& session, int key);
// Lets the next send go without waiting for the learn that will not be answered, then [0x61].
void AbandonRemoteLearning(Session& session);
// [0x62]: the processor answers with block bytes 0..15.
void ReadRemoteBlock(Session& session);
// [0x63, the 30 bytes of session.device.remote].
void WriteRemoteBlock(Session& session);

}  // namespace dsptune
