#pragma once
// The flags of one processor link, shared by the senders, the transports, the dispatcher and the
// synchronisation workers of one session. Flags read across threads are atomics.
#include <atomic>

#include "core/link/reply_event.h"
#include "core/link/send_queue.h"

namespace dsptune {

struct LinkState {
    std::atomic<bool> connected{false};
    std::atomic<bool> networkMode{false};  // the next connect uses TCP instead of USB
    std::atomic<bool> sessionReady{false};
    std::atomic<bool> pollAllowed{false};
    std::atomic<bool> statusPollEnabled{false};
    std::atomic<bool> parametersModified{false};
    std::atomic<bool> coalesceWrites{true};
    std::atomic<bool> readThreadEnd{false};  // g_bReadThreadEnd: the reader stopped on a read error
    std::atomic<bool> parameterError{false};
    std::atomic<bool> awaitingReply{false};  // TCP: a queued frame went out and no frame came back yet
    std::atomic<int> currentModeSlot{0};

    AutoResetEvent replyEvent{true};
    std::mutex linkLock;  // one report write (or synchronous TCP send) and its trace at a time
    SendQueue sendQueue;  // TCP: payloads waiting for NetWriteThreadProc
};

}  // namespace dsptune
