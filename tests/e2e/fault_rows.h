#pragma once
// What the fault tables share: the processor's image a row expects afterwards and the stall that
// outlasts the link's watchdog.
//
// Replies are counted from the connect, from 0: the full read's are the four identity replies (0-3),
// the mode slot (4), the 63 image chunks (5-67), the machine settings (68) and the remote block (69);
// a write's 63 block acknowledgements follow from 70, its store acknowledgement is 133. A set's
// request 4 is its parameter write.
#include <gtest/gtest.h>

#include <chrono>

#include "core/link/silence_watch.h"
#include "core/state/device_state.h"

namespace dsptune::testing {

// What the processor's image is once the command ended.
enum class Afterwards {
    kOld,     // the image it started with
    kNew,     // what the command leaves on a processor it reaches without faults
    kPartly,  // neither: a write broke off on the way
};

inline void ExpectAfterwards(Afterwards expected, const Image& now, const Image& start, const Image& clean) {
    switch (expected) {
        case Afterwards::kOld:
            EXPECT_TRUE(now == start) << "the processor's image changed";
            break;
        case Afterwards::kNew:
            EXPECT_TRUE(now == clean) << "the processor lacks the command's parameters";
            break;
        case Afterwards::kPartly:
            EXPECT_FALSE(now == start) << "nothing was written";
            EXPECT_FALSE(now == clean) << "everything was written";
            break;
    }
}

// Longer than the silence the watchdog tolerates (the limit and its allowed ticks): the client gives
// the host up during it.
inline constexpr std::chrono::milliseconds kLongStall =
    kSilenceLimit + (kSilentTicksAllowed + 4) * kWatchdogTick;

}  // namespace dsptune::testing
