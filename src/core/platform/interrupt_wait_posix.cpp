#include "core/platform/interrupt_wait.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

namespace dsptune {
namespace {

// The handler writes one byte into the pipe; the wait polls its other end.
int wakeRead = -1;
int wakeWrite = -1;
struct sigaction previousInt {};
struct sigaction previousTerm {};

void OnInterrupt(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = write(wakeWrite, &byte, 1);
    errno = saved;
}

}  // namespace

InterruptWait::InterruptWait() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
    wakeRead = ends[0];
    wakeWrite = ends[1];
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &previousInt);
    sigaction(SIGTERM, &action, &previousTerm);
}

InterruptWait::~InterruptWait() {
    if (wakeRead < 0) return;
    sigaction(SIGINT, &previousInt, nullptr);
    sigaction(SIGTERM, &previousTerm, nullptr);
    close(wakeRead);
    close(wakeWrite);
    wakeRead = wakeWrite = -1;
}

bool InterruptWait::Wait(std::chrono::milliseconds duration) {
    if (wakeRead < 0) return false;
    pollfd wake{wakeRead, POLLIN, 0};
    const auto deadline = std::chrono::steady_clock::now() + duration;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        const int ready = poll(&wake, 1, int(std::max<long long>(left.count(), 0)));
        if (ready > 0) return false;
        if (ready == 0) return true;
        if (errno != EINTR) return false;
    }
}

}  // namespace dsptune
