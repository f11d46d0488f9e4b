#pragma once
// Whether ending a link releases a sender that waits for a reply at once, rather than leaving it to
// wait out kReplyWait for a reply that cannot come.
#include <chrono>
#include <functional>
#include <future>

#include "core/link/link_state.h"
#include "core/link/transport.h"

namespace dsptune::testing {

// True when the sender waiting on link's reply event was released by end(), false when its wait ran
// out.
inline bool EndReleasesAWaitingSender(LinkState& link, const std::function<void()>& end) {
    link.replyEvent.Wait(std::chrono::milliseconds(0));  // the connect's own release, taken
    std::promise<void> waiting;
    std::future<void> started = waiting.get_future();
    std::future<bool> released = std::async(std::launch::async, [&] {
        waiting.set_value();
        return link.replyEvent.Wait(kReplyWait);
    });
    started.wait();
    end();
    return released.get();
}

}  // namespace dsptune::testing
