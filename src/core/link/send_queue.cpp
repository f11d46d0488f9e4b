#include "core/link/send_queue.h"

#include <algorithm>

#include "core/link/codec.h"

namespace dsptune {

bool SendQueue::Add(std::span<const uint8_t> tcpPayload, bool coalesce) {
    if (!PayloadFits(tcpPayload, QueuedMessage::kMaxData, "SendQueue::Add")) return false;
    QueuedMessage message;
    std::copy_n(tcpPayload.begin(), std::min(tcpPayload.size(), QueuedMessage::kKeySize),
                message.key.begin());
    message.length = tcpPayload.size();
    std::copy(tcpPayload.begin(), tcpPayload.end(), message.data.begin());

    std::lock_guard guard(lock_);
    if (coalesce) {
        auto same = std::find_if(entries_.begin(), entries_.end(),
                                 [&](const QueuedMessage& e) { return e.key == message.key; });
        if (same != entries_.end()) {
            same->data = message.data;
            same->length = message.length;
            return true;
        }
    }
    entries_.push_back(message);
    added_.notify_all();  // wakes a WaitForEntry; an overwrite in place leaves the queue non-empty anyway
    return true;
}

std::optional<QueuedMessage> SendQueue::TakeFirst() {
    std::lock_guard guard(lock_);
    if (entries_.empty()) return std::nullopt;
    QueuedMessage first = entries_.front();
    entries_.pop_front();
    return first;
}

bool SendQueue::WaitForEntry(const std::atomic<bool>& stopping) {
    std::unique_lock guard(lock_);
    added_.wait(guard, [&] { return !entries_.empty() || stopping; });
    return !entries_.empty();
}

// Taking the lock orders the wake after a waiter's look at stopping: it is either not yet waiting, and
// then sees stopping set, or it is woken.
void SendQueue::WakeWaiters() {
    { std::lock_guard guard(lock_); }
    added_.notify_all();
}

void SendQueue::Clear() {
    std::lock_guard guard(lock_);
    entries_.clear();
}

size_t SendQueue::Size() const {
    std::lock_guard guard(lock_);
    return entries_.size();
}

}  // namespace dsptune
