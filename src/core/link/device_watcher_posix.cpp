// The device watcher's wait on device events: the event source's descriptor and a wake-up pipe.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "core/link/device_watcher.h"

namespace dsptune {

bool DeviceWatcher::OpenWake() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    wakeRead_ = ends[0];
    wakeWrite_ = ends[1];
    return true;
}

void DeviceWatcher::Wake() {
    if (wakeWrite_ < 0) return;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = write(wakeWrite_, &byte, 1);
}

void DeviceWatcher::CloseWake() {
    if (wakeRead_ < 0) return;
    close(wakeRead_);
    close(wakeWrite_);
}

bool DeviceWatcher::WatchEvents() {
    for (;;) {
        pollfd fds[2] = {{wakeRead_, POLLIN, 0}, {events_->Fd(), POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (fds[0].revents) return true;
        if (!(fds[1].revents & POLLIN)) return false;
        bool concerned = false;
        while (const std::optional<DeviceProperties> event = events_->Next())
            concerned = ConcernsProcessor(*event) || concerned;
        if (concerned) Enumerate(true);
    }
}

}  // namespace dsptune
