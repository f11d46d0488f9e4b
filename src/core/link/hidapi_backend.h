#pragma once
// HID access through hidapi (hidraw on Linux): every HID device is enumerated by path; an open device
// reads in short slices so that Close never waits long for a pending read.
#include <map>
#include <mutex>
#include <set>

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
    HidOpenFailure OpenFailure(const std::string& path) override;
    HidStrings Strings(const std::string& path) override;
    // The udev monitor's hidraw events where libudev was built in and a udev daemon runs.
    std::unique_ptr<DeviceEventSource> OpenDeviceEvents() override;

  private:
    bool initialised_;
    std::mutex lock_;
    std::set<std::string> processorPaths_;       // as the latest enumeration listed them
    std::map<std::string, int> openErrors_;      // errno of the latest failed open, by path
    std::map<std::string, HidStrings> strings_;  // of the processors the latest enumeration listed
};

}  // namespace dsptune
