#pragma once
// The simulated processor presented as the USB HID device 0x2010/0x1031: a written report hands its
// payload to the processor, and the processor's replies (and its unsolicited messages) come back as
// 61-byte input reports [2, payload, zeros]. Foreign HID devices can be added in front of it, and the
// processor's device can be removed and attached again, as a cable would.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "core/link/codec.h"
#include "core/link/hid_backend.h"
#include "core/sim/simulated_processor.h"

namespace dsptune {

inline constexpr char kSimulatedDevicePath[] = "sim:hid:2010:1031";
inline constexpr char kSimulatedProductString[] = "dsptune simulated processor";

class SimulatedHidBackend : public HidBackend {
  public:
    // The processor must outlive the backend.
    explicit SimulatedHidBackend(SimulatedProcessor& processor);
    ~SimulatedHidBackend() override;
    SimulatedHidBackend(const SimulatedHidBackend&) = delete;
    SimulatedHidBackend& operator=(const SimulatedHidBackend&) = delete;

    std::optional<std::vector<std::string>> Enumerate() override;
    std::unique_ptr<HidDevice> Open(const std::string& path) override;
    HidOpenFailure OpenFailure(const std::string& path) override;
    // The processor's device names itself kSimulatedProductString, without a serial number.
    HidStrings Strings(const std::string& path) override;

    // Another HID device, enumerated before the processor's device; it never sends a report.
    void AddForeignDevice(const std::string& path, HidAttributes attributes);
    // Removal fails every open handle of the processor's device and takes it out of the enumeration;
    // attaching puts it back. A processor set to SimFault::kDrop removes the device on the next payload.
    void SetPresent(bool present);
    // While denied, the processor's device is listed but every open of it fails with EACCES, as a
    // device node without permission for this user does.
    void SetAccessDenied(bool denied);

    // "open <path>" and "close <path>" for every open and close, in order.
    std::vector<std::string> OpenLog() const;

  private:
    // One open handle's input report queue, fed by the processor's reply path.
    struct Channel {
        std::mutex lock;
        std::condition_variable arrived;
        std::deque<Report> reports;
        bool failed = false;
        bool cancelled = false;  // reads return 0 at once
    };
    struct Entry {
        std::string path;
        HidAttributes attributes;
    };
    class Device;

    void Log(const std::string& line);
    void Deliver(const Bytes& payload);
    void HandleWrite(std::span<const uint8_t> report);
    void Forget(const std::shared_ptr<Channel>& channel);

    SimulatedProcessor& processor_;
    mutable std::mutex lock_;
    std::vector<Entry> foreign_;
    bool present_ = true;
    bool denied_ = false;
    std::vector<std::shared_ptr<Channel>> open_;  // open handles of the processor's device
    std::vector<std::string> log_;
};

}  // namespace dsptune
