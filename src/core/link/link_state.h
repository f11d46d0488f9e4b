#pragma once
// The process-wide link state shared by the senders, the transports and the dispatcher. Flags read
// across threads are atomics.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <span>

#include "core/link/codec.h"
#include "core/state/session_events.h"
#include "core/link/reply_event.h"
#include "core/link/send_queue.h"

namespace dsptune {

// The open HID device as the senders see it: one 61-byte report out.
class ReportWriter {
  public:
    virtual ~ReportWriter() = default;
    // Returns the number of bytes transferred (61 on success).
    virtual int WriteReport(const Report& report) = 0;
};

// The connected TCP socket as the senders see it.
class StreamWriter {
  public:
    virtual ~StreamWriter() = default;
    // Returns the socket send result (bytes sent, or a negative value on failure).
    virtual int SendRaw(std::span<const uint8_t> bytes) = 0;
};

struct LinkState {
    std::atomic<bool> connected{false};
    std::atomic<bool> networkMode{false};
    std::atomic<bool> sessionReady{false};
    std::atomic<bool> pollAllowed{false};
    std::atomic<bool> statusPollEnabled{false};
    std::atomic<bool> parametersModified{false};
    std::atomic<bool> coalesceWrites{true};
    std::atomic<bool> readThreadEnd{false};  // g_bReadThreadEnd: the USB reader stopped on a read error
    std::atomic<bool> parameterError{false};
    std::atomic<bool> awaitingReply{false};  // TCP: a queued frame went out and no frame came back yet
    std::atomic<int> currentModeSlot{0};

    AutoResetEvent replyEvent{true};
    std::mutex linkLock;  // one report write (or synchronous TCP send) and its trace at a time
    SendQueue sendQueue;

    std::atomic<LinkEvents*> events{nullptr};
    std::atomic<ReportWriter*> usb{nullptr};
    std::atomic<StreamWriter*> net{nullptr};
};

LinkState& Link();

// Back to the start-up state (tests, and the start of a connect).
void ResetLinkFlags();

// Delivers to the owner if one is registered.
void PostLinkEvent(int message, intptr_t wParam = 0, intptr_t lParam = 0);

}  // namespace dsptune
