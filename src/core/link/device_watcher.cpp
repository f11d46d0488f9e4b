#include "core/link/device_watcher.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <iterator>

namespace dsptune {

DeviceWatcher::DeviceWatcher(HidBackend& backend, Callback callback, std::chrono::milliseconds interval)
    : DeviceWatcher(backend, backend.OpenDeviceEvents(), std::move(callback), interval) {}

DeviceWatcher::DeviceWatcher(HidBackend& backend, std::unique_ptr<DeviceEventSource> events,
                             Callback callback, std::chrono::milliseconds interval)
    : backend_(backend), events_(std::move(events)), callback_(std::move(callback)), interval_(interval) {
    int ends[2];
    if (events_ && pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
        wakeRead_ = ends[0];
        wakeWrite_ = ends[1];
    } else {
        events_.reset();
    }
    Enumerate(false);
    thread_ = std::thread([this] { Run(); });
}

DeviceWatcher::~DeviceWatcher() {
    {
        std::lock_guard guard(lock_);
        stopping_ = true;
    }
    stop_.notify_all();
    if (wakeWrite_ >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t n = write(wakeWrite_, &byte, 1);
    }
    thread_.join();
    if (wakeRead_ >= 0) {
        close(wakeRead_);
        close(wakeWrite_);
    }
}

void DeviceWatcher::Run() {
    if (events_) {
        if (WatchEvents()) return;
        events_.reset();
        Enumerate(true);  // changes while the events failed may have gone unheard
    }
    PollUntilStopped();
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

void DeviceWatcher::PollUntilStopped() {
    std::unique_lock guard(lock_);
    while (!stop_.wait_for(guard, interval_, [this] { return stopping_; })) {
        guard.unlock();
        Enumerate(true);
        guard.lock();
    }
}

void DeviceWatcher::Enumerate(bool report) {
    const std::optional<std::vector<std::string>> paths = backend_.Enumerate();
    if (!paths) return;
    const std::set<std::string> now(paths->begin(), paths->end());
    if (report) {
        std::vector<std::string> gone, arrived;
        std::set_difference(present_.begin(), present_.end(), now.begin(), now.end(),
                            std::back_inserter(gone));
        std::set_difference(now.begin(), now.end(), present_.begin(), present_.end(),
                            std::back_inserter(arrived));
        for (const std::string& path : gone) callback_(DeviceChange::kRemoval, path);
        for (const std::string& path : arrived) callback_(DeviceChange::kArrival, path);
    }
    present_ = now;
}

}  // namespace dsptune
