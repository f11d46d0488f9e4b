#pragma once
// Sees HID devices arrive and go, and reports each change by interface path on its own thread. The
// backend's device events wake it where the system gives them; each event that may concern the
// processor re-reads the enumeration. Without events, or once they fail, it polls the enumeration
// instead. The first enumeration only learns what is present.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "core/link/device_events.h"
#include "core/link/hid_backend.h"

namespace dsptune {

enum class DeviceChange { kArrival, kRemoval };

inline constexpr std::chrono::milliseconds kDeviceWatchInterval{250};

class DeviceWatcher {
  public:
    using Callback = std::function<void(DeviceChange change, const std::string& path)>;

    // The backend must outlive the watcher; its OpenDeviceEvents() are the events.
    DeviceWatcher(HidBackend& backend, Callback callback,
                  std::chrono::milliseconds interval = kDeviceWatchInterval);
    // With these events instead; nullptr polls from the start.
    DeviceWatcher(HidBackend& backend, std::unique_ptr<DeviceEventSource> events, Callback callback,
                  std::chrono::milliseconds interval = kDeviceWatchInterval);
    ~DeviceWatcher();
    DeviceWatcher(const DeviceWatcher&) = delete;
    DeviceWatcher& operator=(const DeviceWatcher&) = delete;

  private:
    void Run();
    // The stop's wake-up of WatchEvents: opened when there are events (false when it cannot be),
    // signalled by the stop, closed last. Device events exist on POSIX systems only; elsewhere the
    // watcher always polls.
    bool OpenWake();
    void Wake();
    void CloseWake();
    // Until the watcher stops (true) or the events fail (false).
    bool WatchEvents();
    void PollUntilStopped();
    void Enumerate(bool report);

    HidBackend& backend_;
    std::unique_ptr<DeviceEventSource> events_;
    const Callback callback_;
    const std::chrono::milliseconds interval_;
    std::set<std::string> present_;
    int wakeRead_ = -1;  // the stop wakes WatchEvents through this pipe
    int wakeWrite_ = -1;
    std::mutex lock_;
    std::condition_variable stop_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace dsptune
