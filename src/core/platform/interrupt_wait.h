#pragma once
// Waits that Ctrl-C (SIGINT) or SIGTERM end early: while one of these lives, the signals no longer end
// the process but wake the wait, so a repeating command or a server can stop cleanly. On Windows the
// console's Ctrl+C and Ctrl+Break do the same.
#include <chrono>

namespace dsptune {

class InterruptWait {
  public:
    InterruptWait();   // one at a time
    ~InterruptWait();  // the signals' previous handling again
    InterruptWait(const InterruptWait&) = delete;
    InterruptWait& operator=(const InterruptWait&) = delete;

    // Waits for duration; false when an interrupt came (during this wait or before it).
    bool Wait(std::chrono::milliseconds duration);
};

}  // namespace dsptune
