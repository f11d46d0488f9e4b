#include "core/link/hidapi_backend.h"

#include <hidapi/hidapi.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <mutex>

#include "core/link/system_hid_backend.h"
#ifdef DSPTUNE_HAVE_LIBUDEV
#include "core/link/udev_device_events.h"
#endif

namespace dsptune {
namespace {

// The longest a single hidapi read blocks (hidapi has no way to end one early); Close and CancelReads
// take effect within it.
constexpr std::chrono::milliseconds kReadSlice{100};

class HidapiDevice : public HidDevice {
  public:
    explicit HidapiDevice(hid_device* device) : device_(device) {}
    ~HidapiDevice() override { Close(); }

    std::optional<HidAttributes> Attributes() override {
        std::lock_guard guard(writeLock_);
        if (!device_) return std::nullopt;
        const hid_device_info* info = hid_get_device_info(device_);
        if (!info) return std::nullopt;
        return HidAttributes{info->vendor_id, info->product_id};
    }

    int Read(std::span<uint8_t> report, std::chrono::milliseconds timeout) override {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            std::lock_guard guard(readLock_);
            if (closing_ || !device_) return -1;
            if (cancelled_) return 0;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            const int slice = int(std::clamp(left, std::chrono::milliseconds(0), kReadSlice).count());
            const int n = hid_read_timeout(device_, report.data(), report.size(), slice);
            if (n != 0 || std::chrono::steady_clock::now() >= deadline) return n;
        }
    }

    int Write(std::span<const uint8_t> report) override {
        std::lock_guard guard(writeLock_);
        if (!device_) return -1;
        return hid_write(device_, report.data(), report.size());
    }

    void CancelReads() override { cancelled_ = true; }

    void Close() override {
        closing_ = true;
        std::scoped_lock guard(readLock_, writeLock_);
        if (device_) hid_close(device_);
        device_ = nullptr;
    }

  private:
    std::mutex readLock_;   // held for one read slice
    std::mutex writeLock_;  // held for one write or attribute query
    std::atomic<bool> closing_{false};
    std::atomic<bool> cancelled_{false};
    hid_device* device_;
};

// hidapi's wide strings as UTF-8; empty for none.
std::string Utf8(const wchar_t* text) {
    std::string out;
    for (; text && *text; ++text) {
        const auto c = uint32_t(*text);
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += {char(0xC0 | c >> 6), char(0x80 | (c & 0x3F))};
        } else if (c < 0x10000) {
            out += {char(0xE0 | c >> 12), char(0x80 | (c >> 6 & 0x3F)), char(0x80 | (c & 0x3F))};
        } else {
            out += {char(0xF0 | c >> 18), char(0x80 | (c >> 12 & 0x3F)), char(0x80 | (c >> 6 & 0x3F)),
                    char(0x80 | (c & 0x3F))};
        }
    }
    return out;
}

}  // namespace

HidapiBackend::HidapiBackend() : initialised_(hid_init() == 0) {}

HidapiBackend::~HidapiBackend() {
    if (initialised_) hid_exit();
}

std::optional<std::vector<std::string>> HidapiBackend::Enumerate() {
    if (!initialised_) return std::nullopt;
    std::vector<std::string> paths;
    std::set<std::string> processors;
    std::map<std::string, HidStrings> strings;
    hid_device_info* all = hid_enumerate(0, 0);
    for (const hid_device_info* info = all; info; info = info->next) {
        paths.emplace_back(info->path ? info->path : "");
        if (info->vendor_id != kProcessorVendorId || info->product_id != kProcessorProductId) continue;
        processors.insert(paths.back());
        strings[paths.back()] = {Utf8(info->product_string), Utf8(info->serial_number)};
    }
    hid_free_enumeration(all);
    std::lock_guard guard(lock_);
    processorPaths_ = std::move(processors);
    strings_ = std::move(strings);
    return paths;
}

std::unique_ptr<HidDevice> HidapiBackend::Open(const std::string& path) {
    if (!initialised_) return nullptr;
    errno = 0;
    hid_device* device = hid_open_path(path.c_str());
    if (!device) {
        const int error = errno;
        std::lock_guard guard(lock_);
        openErrors_[path] = error;
        return nullptr;
    }
    return std::make_unique<HidapiDevice>(device);
}

HidOpenFailure HidapiBackend::OpenFailure(const std::string& path) {
    std::lock_guard guard(lock_);
    const auto error = openErrors_.find(path);
    return {processorPaths_.contains(path), error == openErrors_.end() ? 0 : error->second};
}

HidStrings HidapiBackend::Strings(const std::string& path) {
    std::lock_guard guard(lock_);
    const auto found = strings_.find(path);
    return found == strings_.end() ? HidStrings{} : found->second;
}

std::unique_ptr<DeviceEventSource> HidapiBackend::OpenDeviceEvents() {
#ifdef DSPTUNE_HAVE_LIBUDEV
    return OpenUdevDeviceEvents();
#else
    return nullptr;
#endif
}

// The one hidapi backend of the process (hidapi itself is initialised once per process).
HidBackend& SystemHidBackend() {
    static HidapiBackend backend;
    return backend;
}

}  // namespace dsptune
