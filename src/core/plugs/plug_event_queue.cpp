/*
 * Hands plug messages from the threads that receive them to a thread that waits. The push calls
 * append under the lock and Next takes from the front. AwaitPlugOperation drains the queue against
 * one deadline, gives each event to OnPlugEvent and returns at the first action that ends the
 * operation.
 */
#include "core/plugs/plug_event_queue.h"

#include "core/plugs/plug_control.h"

namespace dsptune {

void PlugEventQueue::PushEvent(uint8_t function, uint32_t value) {
    {
        std::lock_guard guard(lock_);
        messages_.push_back({false, function, PlugJobKind::kSynFinish, value});
    }
    // Notified after the lock is released, so the woken thread does not run straight into it.
    arrived_.notify_all();
}

void PlugEventQueue::PushJob(PlugJobKind kind, uint32_t value) {
    {
        std::lock_guard guard(lock_);
        messages_.push_back({true, 0, kind, value});
    }
    arrived_.notify_all();
}

std::optional<PlugMessage> PlugEventQueue::Next(std::chrono::milliseconds timeout) {
    std::unique_lock guard(lock_);
    // The predicate is tested under the lock before waiting, so a message pushed earlier is found
    // at once and a spurious wake-up just waits on.
    if (!arrived_.wait_for(guard, timeout, [this] { return !messages_.empty(); })) return std::nullopt;
    PlugMessage message = messages_.front();
    messages_.pop_front();
    return message;
}

void PlugEventQueue::Clear() {
    std::lock_guard guard(lock_);
    messages_.clear();
}

bool Succeeded(const PlugEventAction& action) {
    // A Basic Set without acknowledgement ends with no prompt, which the switch below would count
    // as success; only timeoutNotice marks it as failed.
    if (!action.endsOperation || action.timeoutNotice) return false;
    switch (action.prompt) {
        case PlugPrompt::kAddFailed:
        case PlugPrompt::kRemoveFailed:
        case PlugPrompt::kIrChecksumError:
        case PlugPrompt::kIrRemoteTimeout:
        case PlugPrompt::kIrTransmitFailed:
            return false;
        default:
            return true;
    }
}

PlugOperationEnd AwaitPlugOperation(Session& session, PlugEventQueue& queue,
                                    const PlugOperationContext& context, uint8_t function,
                                    std::chrono::milliseconds timeout,
                                    const std::function<void(const PlugEventAction&)>& onAction) {
    // One fixed deadline for the whole operation: with 30 s allowed, an event after 12 s leaves 18
    // s, not a fresh 30.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        const std::optional<PlugMessage> message = left.count() > 0 ? queue.Next(left) : std::nullopt;
        if (!message) {
            StopPlugOperation(session, function);
            return {true, {}};
        }
        if (message->job) continue;
        const PlugEventAction action = OnPlugEvent(session, context, message->function, message->value);
        if (onAction && action != PlugEventAction{}) onAction(action);
        if (action.endsOperation) return {false, action};
    }
}

}  // namespace dsptune
