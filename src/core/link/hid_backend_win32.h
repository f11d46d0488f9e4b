#pragma once
// HID access through the system's own services on Windows, without a driver of our own: SetupAPI
// enumerates the present HID interfaces (active ones only), hid.dll reads their attributes, and an
// open interface reads and writes its reports with overlapped I/O.
#include "core/link/hid_backend.h"

namespace dsptune {

class WindowsHidBackend : public HidBackend {
  public:
    std::optional<std::vector<std::string>> Enumerate() override;
    std::unique_ptr<HidDevice> Open(const std::string& path) override;
};

}  // namespace dsptune
