#pragma once
// HID access through hidapi (hidraw on Linux): every HID device is enumerated by path; an open device
// reads in short slices so that Close never waits long for a pending read.
#include "core/link/hid_backend.h"

namespace dsptune {

class HidapiBackend : public HidBackend {
  public:
    HidapiBackend();
    ~HidapiBackend() override;
    HidapiBackend(const HidapiBackend&) = delete;
    HidapiBackend& operator=(const HidapiBackend&) = delete;

    std::optional<std::vector<std::string>> Enumerate() override;
    std::unique_ptr<HidDevice> Open(const std::string& path) override;

  private:
    bool initialised_;
};

}  // namespace dsptune
