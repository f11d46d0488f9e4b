#include "core/link/device_watcher.h"

#include <algorithm>
#include <iterator>

namespace dsptune {

DeviceWatcher::DeviceWatcher(HidBackend& backend, Callback callback, std::chrono::milliseconds interval)
    : DeviceWatcher(backend, backend.OpenDeviceEvents(), std::move(callback), interval) {}

DeviceWatcher::DeviceWatcher(HidBackend& backend, std::unique_ptr<DeviceEventSource> events,
                             Callback callback, std::chrono::milliseconds interval)
    : backend_(backend), events_(std::move(events)), callback_(std::move(callback)), interval_(interval) {
    if (events_ && !OpenWake()) events_.reset();
    Enumerate(false);
    thread_ = std::thread([this] { Run(); });
}

DeviceWatcher::~DeviceWatcher() {
    {
        std::lock_guard guard(lock_);
        stopping_ = true;
    }
    stop_.notify_all();
    Wake();
    thread_.join();
    CloseWake();
}

void DeviceWatcher::Run() {
    if (events_) {
        if (WatchEvents()) return;
        events_.reset();
        Enumerate(true);  // changes while the events failed may have gone unheard
    }
    PollUntilStopped();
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
