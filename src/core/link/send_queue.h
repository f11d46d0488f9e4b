#pragma once
// The TCP send queue: payloads waiting for NetWriteThreadProc, one frame per reply. A newer payload with
// the same 5-byte key replaces a pending one in place while coalescing is on.
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <span>

namespace dsptune {

struct QueuedMessage {
    static constexpr size_t kKeySize = 5;
    static constexpr size_t kMaxData = 66;
    std::array<uint8_t, kKeySize> key{};
    std::array<uint8_t, kMaxData> data{};
    size_t length = 0;

    std::span<const uint8_t> bytes() const { return {data.data(), length}; }
};

class SendQueue {
  public:
    // Adds a TCP payload (channel byte first). One longer than QueuedMessage::kMaxData is refused
    // (see PayloadFits): false, and the queue is left as it was.
    bool Add(std::span<const uint8_t> tcpPayload, bool coalesce);
    std::optional<QueuedMessage> TakeFirst();
    // Returns as soon as the queue holds an entry (true) or stopping is set (false when still empty).
    // Whoever sets stopping calls WakeWaiters after it.
    bool WaitForEntry(const std::atomic<bool>& stopping);
    void WakeWaiters();
    void Clear();
    size_t Size() const;

  private:
    mutable std::mutex lock_;
    std::condition_variable added_;
    std::deque<QueuedMessage> entries_;
};

}  // namespace dsptune
