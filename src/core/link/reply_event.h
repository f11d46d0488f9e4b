#pragma once
// An auto-reset event: Set releases exactly one waiter (or the next Wait), then the event is clear again.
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
        std::unique_lock guard(lock_);
        if (!wake_.wait_for(guard, timeout, [this] { return signalled_; })) return false;
        signalled_ = false;
        return true;
    }

  private:
    std::mutex lock_;
    std::condition_variable wake_;
    bool signalled_;
};

}  // namespace dsptune
