#pragma once
// Sees HID devices arrive and go by polling the enumeration, and reports each change by interface path
// on its own thread. The first poll only learns what is present.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "core/link/hid_backend.h"

namespace dsptune {

enum class DeviceChange { kArrival, kRemoval };

inline constexpr std::chrono::milliseconds kDeviceWatchInterval{250};

class DeviceWatcher {
  public:
    using Callback = std::function<void(DeviceChange change, const std::string& path)>;

    // The backend must outlive the watcher.
    DeviceWatcher(HidBackend& backend, Callback callback,
                  std::chrono::milliseconds interval = kDeviceWatchInterval);
    ~DeviceWatcher();
    DeviceWatcher(const DeviceWatcher&) = delete;
    DeviceWatcher& operator=(const DeviceWatcher&) = delete;

  private:
    void Run();
    void Poll(bool report);

    HidBackend& backend_;
    const Callback callback_;
    const std::chrono::milliseconds interval_;
    std::set<std::string> present_;
    std::mutex lock_;
    std::condition_variable stop_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace dsptune
