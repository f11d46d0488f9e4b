#include "core/settings/remote_block.h"

#include <algorithm>
#include <array>

#include "core/link/opcodes.h"
#include "core/link/senders.h"
#include "core/state/session.h"

namespace dsptune {

void LearnRemoteKey(Session& session, int key) {
    SendBytes(session.transport(), {op::kLearnKey, key, -1});
}

void AbandonRemoteLearning(Session& session) {
    // The learn request is answered only by a learned key, which now will not come.
    session.link.awaitingReply = false;
    session.link.replyEvent.Set();
    SendBytes(session.transport(), {op::kCancelLearn, -1});
}

void ReadRemoteBlock(Session& session) {
    SendBytes(session.transport(), {op::kReadRemote, -1});
}

void WriteRemoteBlock(Session& session) {
    std::array<uint8_t, 1 + kRemoteBlockSize> payload{op::kWriteRemote};
    std::ranges::copy(session.device.remote, payload.begin() + 1);
    SendPayload(session.transport(), payload, true);
}

}  // namespace dsptune
