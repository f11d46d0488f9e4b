#pragma once
// The system's hidraw events from a udev monitor, each with its action and the parent HID device's
// HID_ID. Built only where libudev is found.
#include <memory>

#include "core/link/device_events.h"

namespace dsptune {

// nullptr when udev cannot be reached or no udev daemon runs to send events (as in most containers).
std::unique_ptr<DeviceEventSource> OpenUdevDeviceEvents();

}  // namespace dsptune
