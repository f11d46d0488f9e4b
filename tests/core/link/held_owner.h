#pragma once
// Test owners for the link threads: one that holds the thread delivering message 1001 until the test
// lets it go (as a busy UI thread would), and a log of the trace texts.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "core/link/trace.h"
#include "support/captured_link.h"

namespace dsptune::testing {

class HoldingOwner : public RecordedEvents {
  public:
    ~HoldingOwner() override { Release(); }

    void RemoteProgress(uint8_t value) override {
        std::unique_lock guard(lock_);
        ++inside_;
        changed_.notify_all();
        changed_.wait(guard, [this] { return released_; });
        --inside_;
        changed_.notify_all();
        guard.unlock();
        RecordedEvents::RemoteProgress(value);
    }

    // True once a link thread waits in Send.
    bool WaitHeld() {
        std::unique_lock guard(lock_);
        return changed_.wait_for(guard, std::chrono::seconds(5), [this] { return inside_ > 0; });
    }

    // Lets every held thread go and waits until each has left Send.
    void Release() {
        std::unique_lock guard(lock_);
        released_ = true;
        changed_.notify_all();
        changed_.wait(guard, [this] { return inside_ == 0; });
    }

  private:
    std::mutex lock_;
    std::condition_variable changed_;
    int inside_ = 0;
    bool released_ = false;
};

class TraceLog {
  public:
    TraceLog() {
        SetTraceSink([this](const std::string& text) {
            std::lock_guard guard(lock_);
            texts_.push_back(text);
        });
    }
    ~TraceLog() { SetTraceSink(nullptr); }

    size_t Count(std::string_view text) const {
        std::lock_guard guard(lock_);
        size_t n = 0;
        for (const std::string& t : texts_) n += t == text;
        return n;
    }

  private:
    mutable std::mutex lock_;
    std::vector<std::string> texts_;
};

}  // namespace dsptune::testing
