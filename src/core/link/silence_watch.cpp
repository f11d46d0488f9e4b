/*
 * Measures the time since the last receive and counts the consecutive ticks that find it over the
 * limit.
 */
#include "core/link/silence_watch.h"

namespace dsptune {

void SilenceWatch::Heard(int64_t nowMs) {
    lastReceiveMs_ = nowMs;
    silentTicks_ = 0;
}

bool SilenceWatch::Tick(int64_t nowMs) {
    if (nowMs - lastReceiveMs_ <= kSilenceLimit.count()) {
        silentTicks_ = 0;
        return false;
    }
    // With 5 allowed, the sixth such tick returns true.
    return ++silentTicks_ > kSilentTicksAllowed;
}

}  // namespace dsptune
