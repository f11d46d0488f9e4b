#pragma once
// An auto-reset event: Set releases exactly one waiter (or the next Wait), then the event is clear again.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace dsptune {

class AutoResetEvent {
  public:
    explicit AutoResetEvent(bool signalled = false) : signalled_(signalled) {}

    void Set() {
        {
            std::lock_guard guard(lock_);
            signalled_ = true;
        }
        wake_.notify_one();
    }

    void Reset() {
        std::lock_guard guard(lock_);
        signalled_ = false;
    }

    // Returns true when the event was signalled within the timeout; the event is then clear again.
    bool Wait(std::chrono::milliseconds timeout) {
        if (timeout > std::chrono::milliseconds(0)) LookBeforeSleeping();
        std::unique_lock guard(lock_);
        if (!wake_.wait_for(guard, timeout, [this] { return signalled_.load(); })) return false;
        signalled_ = false;
        return true;
    }

  private:
    // A reply on a local link comes within tens of microseconds, and waking a sleeping thread costs as
    // much again: the waiter looks at the event for a moment before it sleeps.
    static constexpr std::chrono::microseconds kLookBeforeSleeping{60};
    void LookBeforeSleeping() const {
        const auto until = std::chrono::steady_clock::now() + kLookBeforeSleeping;
        while (!signalled_.load(std::memory_order_acquire) && std::chrono::steady_clock::now() < until) {
        }
    }

    std::mutex lock_;
    std::condition_variable wake_;
    std::atomic<bool> signalled_;
};

}  // namespace dsptune
