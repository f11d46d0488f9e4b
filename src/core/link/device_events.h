#pragma once
// Device events from the system (a udev monitor on Linux): a descriptor that becomes readable when an
// event waits, and the properties of each event. ConcernsProcessor tells which events may be the
// processor's arrival or removal.
#include <map>
#include <optional>
#include <string>

namespace dsptune {

// The properties of one event by name: ACTION ("add", "remove", …) and, where the parent HID device
// could still be asked, its HID_ID ("0003:00002010:00001031": bus, vendor and product in hex).
using DeviceProperties = std::map<std::string, std::string>;

class DeviceEventSource {
  public:
    virtual ~DeviceEventSource() = default;
    // Readable while an event waits; an error or hang-up on it means no more events will come.
    virtual int Fd() const = 0;
    // The next waiting event without blocking; nullopt when none waits.
    virtual std::optional<DeviceProperties> Next() = 0;
};

// True for an event of the processor's vendor and product, and for a removal whose HID_ID is gone with
// the device (the enumeration that follows tells whether it was the processor).
bool ConcernsProcessor(const DeviceProperties& properties);

}  // namespace dsptune
