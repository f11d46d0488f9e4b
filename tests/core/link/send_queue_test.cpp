// The wait of the TCP writer on its send queue: it ends for an entry or for the end of the connection,
// never by a time-out.
#include "core/link/send_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/link/codec.h"

namespace dsptune {
namespace {

TEST(SendQueueWait, EndsForAnEntryOrTheEndOfTheConnection) {
    for (const bool stop : {false, true}) {
        SCOPED_TRACE(stop ? "stop" : "entry");
        SendQueue queue;
        std::atomic<bool> stopping{false};
        bool woken = !stop;
        std::thread writer([&] { woken = queue.WaitForEntry(stopping); });
        const uint8_t payload[] = {kChannelDevice, 0x09, 0x00, 0x01, 0x0E};
        if (stop) {
            stopping = true;
            queue.WakeWaiters();
        } else {
            queue.Add(payload, true);
        }
        writer.join();
        EXPECT_EQ(woken, !stop);
        EXPECT_EQ(queue.Size(), stop ? 0u : 1u);
    }
}

TEST(SendQueueWait, ReturnsAtOnceWhenAnEntryWaitsAlready) {
    SendQueue queue;
    const uint8_t payload[] = {kChannelDevice, 0x7F};
    queue.Add(payload, false);
    const std::atomic<bool> stopping{true};
    EXPECT_TRUE(queue.WaitForEntry(stopping));
}

}  // namespace
}  // namespace dsptune
