// No HID backend of this system reports device events, so the device watcher only polls.
#include "core/link/device_watcher.h"

namespace dsptune {

bool DeviceWatcher::OpenWake() {
    return false;
}

void DeviceWatcher::Wake() {}

void DeviceWatcher::CloseWake() {}

bool DeviceWatcher::WatchEvents() {
    return false;
}

}  // namespace dsptune
