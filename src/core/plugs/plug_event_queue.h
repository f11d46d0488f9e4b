#pragma once
// Plug events and plug jobs as a session's owner receives them, kept in order for a thread that waits
// for them (the CLI, tests), and the wait for one plug operation to end as the operation dialog waits.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

#include "core/plugs/plug_operation.h"
#include "core/state/session_events.h"

namespace dsptune {

struct PlugMessage {
    bool job = false;      // a PlugJob, else a PlugEvent
    uint8_t function = 0;  // PlugEvent: the function id
    PlugJobKind kind = PlugJobKind::kSynFinish;
    uint32_t value = 0;
};

// Callable from any thread.
class PlugEventQueue {
  public:
    void PushEvent(uint8_t function, uint32_t value);
    void PushJob(PlugJobKind kind, uint32_t value);
    // The oldest message not taken yet, waiting up to timeout for one.
    std::optional<PlugMessage> Next(std::chrono::milliseconds timeout);
    void Clear();

  private:
    std::mutex lock_;
    std::condition_variable arrived_;
    std::deque<PlugMessage> messages_;
};

// True when an action that ends an operation ends it well: a plug added or removed, a set confirmed,
// a key learned or transmitted.
bool Succeeded(const PlugEventAction& action);

// What one operation came to.
struct PlugOperationEnd {
    bool timedOut = false;   // no ending event within the wait; the operation was stopped
    PlugEventAction action;  // the ending action otherwise
};

// Handles the queue's events with OnPlugEvent (the operation dialog open) until one ends the
// operation, calling onAction for each action that shows something. After timeout without an end it
// sends the stop frame for function and reports the time-out, as the operation dialog does.
PlugOperationEnd AwaitPlugOperation(Session& session, PlugEventQueue& queue,
                                    const PlugOperationContext& context, uint8_t function,
                                    std::chrono::milliseconds timeout,
                                    const std::function<void(const PlugEventAction&)>& onAction);

inline constexpr std::chrono::seconds kPlugOperationTimeout{30};

}  // namespace dsptune
