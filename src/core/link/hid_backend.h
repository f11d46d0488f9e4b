#pragma once
// The HID access layer the USB transport runs on: enumeration of the present HID interfaces by path,
// and one open interface with its attributes and 61-byte report transfers. The hidapi implementation
// talks to real devices; the simulated one presents the simulated processor.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace dsptune {

inline constexpr uint16_t kProcessorVendorId = 0x2010;
inline constexpr uint16_t kProcessorProductId = 0x1031;

struct HidAttributes {
    uint16_t vendorId = 0;
    uint16_t productId = 0;
};

// One open HID interface. Read and Write may run on different threads; Close and CancelReads may run
// while a Read waits, and end it.
class HidDevice {
  public:
    virtual ~HidDevice() = default;
    virtual std::optional<HidAttributes> Attributes() = 0;
    // Waits up to timeout for one input report. Returns the bytes read (report id first), 0 when the
    // timeout passed, a negative value when the device failed, was removed or was closed.
    virtual int Read(std::span<uint8_t> report, std::chrono::milliseconds timeout) = 0;
    // One output report, report id first. Returns the bytes written or a negative value.
    virtual int Write(std::span<const uint8_t> report) = 0;
    // Makes a waiting Read, and every later one, return 0 at once as though its time-out had passed;
    // writes go on. A closing transport wakes its reader with it.
    virtual void CancelReads() = 0;
    // Ends a waiting Read; every later call fails. Safe to call twice.
    virtual void Close() = 0;
};

// The product and serial number strings of an enumerated interface; empty where the system gives none.
struct HidStrings {
    std::string product;
    std::string serial;
};

// Why an interface could not be opened.
struct HidOpenFailure {
    bool processor = false;  // the enumeration lists it with the processor's vendor and product ids
    int systemError = 0;     // errno of the open (EACCES when permissions deny it), 0 when unknown
};

class HidBackend {
  public:
    virtual ~HidBackend() = default;
    // The interface paths of the present HID devices in enumeration order; nullopt when the set cannot
    // be obtained.
    virtual std::optional<std::vector<std::string>> Enumerate() = 0;
    // Opens one interface for reading and writing; nullptr when it cannot be opened.
    virtual std::unique_ptr<HidDevice> Open(const std::string& path) = 0;
    // Why the latest Open(path) failed; nothing known by default.
    virtual HidOpenFailure OpenFailure(const std::string& path) {
        (void)path;
        return {};
    }
    // The strings of path as the latest enumeration listed them; none by default.
    virtual HidStrings Strings(const std::string& path) {
        (void)path;
        return {};
    }
};

}  // namespace dsptune
