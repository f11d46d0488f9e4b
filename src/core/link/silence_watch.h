#pragma once
// The TCP watchdog's judgement of a silent link: it looks at the link every tick and counts the ticks
// of one unbroken silence longer than kSilenceLimit; every receive starts the count afresh, so a host
// that speaks in time is never dropped however long the connection lasts. Receive and tick may come
// from different threads.
#include <atomic>
#include <chrono>
#include <cstdint>

namespace dsptune {

inline constexpr std::chrono::milliseconds kWatchdogTick{100};
inline constexpr std::chrono::milliseconds kSilenceLimit{3000};
// A count above this ends the connection.
inline constexpr int kSilentTicksAllowed = 5;

class SilenceWatch {
  public:
    explicit SilenceWatch(int64_t nowMs) : lastReceiveMs_(nowMs) {}

    // Data arrived at nowMs.
    void Heard(int64_t nowMs);
    // One watchdog tick at nowMs; true when the link has been silent for too long.
    bool Tick(int64_t nowMs);

  private:
    std::atomic<int64_t> lastReceiveMs_;
    std::atomic<int> silentTicks_{0};
};

}  // namespace dsptune
