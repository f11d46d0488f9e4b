// The wait of the TCP writer on its send queue: it ends for an entry or for the end of the connection,
// never by a time-out.
#include "core/link/send_queue.h"

#include <gtest/gtest.h>

#include <stop_token>
#include <thread>

#include "core/link/codec.h"

namespace dsptune {
namespace {

TEST(SendQueueWait, EndsForAnEntryOrAStopRequest) {
    for (const bool stop : {false, true}) {
        SCOPED_TRACE(stop ? "stop" : "entry");
        SendQueue queue;
        std::stop_source source;
        bool woken = !stop;
        std::thread writer([&] { woken = queue.WaitForEntry(source.get_token()); });
        const uint8_t payload[] = {kChannelDevice, 0x09, 0x00, 0x01, 0x0E};
        if (stop)
            source.request_stop();
        else
            queue.Add(payload, true);
        writer.join();
        EXPECT_EQ(woken, !stop);
        EXPECT_EQ(queue.Size(), stop ? 0u : 1u);
    }
}

TEST(SendQueueWait, ReturnsAtOnceWhenAnEntryWaitsAlready) {
    SendQueue queue;
    const uint8_t payload[] = {kChannelDevice, 0x7F};
    queue.Add(payload, false);
    std::stop_source stopped;
    stopped.request_stop();
    EXPECT_TRUE(queue.WaitForEntry(stopped.get_token()));
}

}  // namespace
}  // namespace dsptune
