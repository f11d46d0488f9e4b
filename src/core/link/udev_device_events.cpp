#include "core/link/udev_device_events.h"

#include <libudev.h>

namespace dsptune {
namespace {

class UdevDeviceEvents : public DeviceEventSource {
  public:
    UdevDeviceEvents(udev* context, udev_monitor* monitor) : context_(context), monitor_(monitor) {}
    ~UdevDeviceEvents() override {
        udev_monitor_unref(monitor_);
        udev_unref(context_);
    }
    UdevDeviceEvents(const UdevDeviceEvents&) = delete;
    UdevDeviceEvents& operator=(const UdevDeviceEvents&) = delete;

    int Fd() const override { return udev_monitor_get_fd(monitor_); }

    std::optional<DeviceProperties> Next() override {
        udev_device* device = udev_monitor_receive_device(monitor_);
        if (!device) return std::nullopt;
        DeviceProperties properties;
        if (const char* action = udev_device_get_action(device)) properties["ACTION"] = action;
        // Not found once a removal has taken the parent's sysfs entry with it.
        udev_device* parent = udev_device_get_parent_with_subsystem_devtype(device, "hid", nullptr);
        if (const char* id = parent ? udev_device_get_property_value(parent, "HID_ID") : nullptr)
            properties["HID_ID"] = id;
        udev_device_unref(device);  // the parent belongs to the device
        return properties;
    }

  private:
    udev* context_;
    udev_monitor* monitor_;
};

// A monitor of a system without a running udev daemon opens but never hears anything.
bool UdevDaemonRuns(udev* context) {
    udev_queue* queue = udev_queue_new(context);
    const bool runs = queue && udev_queue_get_udev_is_active(queue);
    udev_queue_unref(queue);
    return runs;
}

}  // namespace

std::unique_ptr<DeviceEventSource> OpenUdevDeviceEvents() {
    udev* context = udev_new();
    if (!context) return nullptr;
    // "udev" events come after the rules ran, so the node already carries its permissions.
    udev_monitor* monitor =
        UdevDaemonRuns(context) ? udev_monitor_new_from_netlink(context, "udev") : nullptr;
    if (!monitor || udev_monitor_filter_add_match_subsystem_devtype(monitor, "hidraw", nullptr) < 0 ||
        udev_monitor_enable_receiving(monitor) < 0) {
        udev_monitor_unref(monitor);
        udev_unref(context);
        return nullptr;
    }
    return std::make_unique<UdevDeviceEvents>(context, monitor);
}

}  // namespace dsptune
