#include "core/link/hid_backend_win32.h"

// clang-format off: hidsdi.h needs the declarations of windows.h first, and declares C functions
// without saying so.
#include <windows.h>
extern "C" {
#include <hidsdi.h>
}
#include <setupapi.h>
// clang-format on

#include <atomic>
#include <mutex>

#include "core/link/system_hid_backend.h"
#include "core/platform/utf8_path.h"

namespace dsptune {
namespace {

// One overlapped transfer on handle: started by start, waited for up to timeout (INFINITE: until it
// ends or is cancelled) or until stop is set. Returns the bytes moved, 0 when the timeout passed or
// stop was set first, -1 on failure.
template <typename Start>
int Transfer(HANDLE handle, HANDLE event, HANDLE stop, DWORD timeout, Start start) {
    OVERLAPPED overlapped{};
    overlapped.hEvent = event;
    ::ResetEvent(event);
    DWORD moved = 0;
    if (!start(&overlapped) && ::GetLastError() != ERROR_IO_PENDING) return -1;
    const HANDLE waits[] = {event, stop};
    if (::WaitForMultipleObjects(stop ? 2 : 1, waits, FALSE, timeout) != WAIT_OBJECT_0) {
        ::CancelIoEx(handle, &overlapped);
        // The transfer may have finished meanwhile; then its bytes count.
        return ::GetOverlappedResult(handle, &overlapped, &moved, TRUE) ? int(moved) : 0;
    }
    return ::GetOverlappedResult(handle, &overlapped, &moved, FALSE) ? int(moved) : -1;
}

class WindowsHidDevice : public HidDevice {
  public:
    explicit WindowsHidDevice(HANDLE handle)
        : handle_(handle),
          readEvent_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)),
          writeEvent_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)),
          cancelReads_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~WindowsHidDevice() override {
        Close();
        for (HANDLE event : {readEvent_, writeEvent_, cancelReads_}) ::CloseHandle(event);
    }

    std::optional<HidAttributes> Attributes() override {
        std::lock_guard guard(writeLock_);
        HIDD_ATTRIBUTES attributes{};
        attributes.Size = sizeof attributes;
        if (closed_ || !::HidD_GetAttributes(handle_, &attributes)) return std::nullopt;
        return HidAttributes{attributes.VendorID, attributes.ProductID};
    }

    int Read(std::span<uint8_t> report, std::chrono::milliseconds timeout) override {
        std::lock_guard guard(readLock_);
        if (closing_) return -1;
        if (::WaitForSingleObject(cancelReads_, 0) == WAIT_OBJECT_0) return 0;
        const int n =
            Transfer(handle_, readEvent_, cancelReads_, DWORD(timeout.count()), [&](OVERLAPPED* overlapped) {
                return ::ReadFile(handle_, report.data(), DWORD(report.size()), nullptr, overlapped);
            });
        return closing_ ? -1 : n;
    }

    int Write(std::span<const uint8_t> report) override {
        std::lock_guard guard(writeLock_);
        if (closing_) return -1;
        const int n = Transfer(handle_, writeEvent_, nullptr, INFINITE, [&](OVERLAPPED* overlapped) {
            return ::WriteFile(handle_, report.data(), DWORD(report.size()), nullptr, overlapped);
        });
        return n > 0 ? n : -1;
    }

    void CancelReads() override { ::SetEvent(cancelReads_); }

    // Cancels the pending transfers first, so that the locks come free at once.
    void Close() override {
        if (closing_.exchange(true)) return;
        ::CancelIoEx(handle_, nullptr);
        std::scoped_lock guard(readLock_, writeLock_);
        ::CloseHandle(handle_);
        closed_ = true;
    }

  private:
    const HANDLE handle_;
    const HANDLE readEvent_, writeEvent_;
    const HANDLE cancelReads_;  // set by CancelReads: reads return 0 from then on
    std::mutex readLock_;       // held for one read
    std::mutex writeLock_;      // held for one write or attribute query
    std::atomic<bool> closing_{false};
    bool closed_ = false;  // guarded by both locks
};

// The device path of one interface of set, empty when its detail cannot be read.
std::wstring InterfacePath(HDEVINFO set, SP_DEVICE_INTERFACE_DATA& interface) {
    DWORD size = 0;
    ::SetupDiGetDeviceInterfaceDetailW(set, &interface, nullptr, 0, &size, nullptr);
    if (size < sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W)) return {};
    std::vector<uint8_t> buffer(size);
    auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(buffer.data());
    detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
    if (!::SetupDiGetDeviceInterfaceDetailW(set, &interface, detail, size, nullptr, nullptr)) return {};
    return detail->DevicePath;
}

}  // namespace

std::optional<std::vector<std::string>> WindowsHidBackend::Enumerate() {
    GUID hidClass;
    ::HidD_GetHidGuid(&hidClass);
    const HDEVINFO set =
        ::SetupDiGetClassDevsW(&hidClass, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
    if (set == INVALID_HANDLE_VALUE) return std::nullopt;
    std::vector<std::string> paths;
    SP_DEVICE_INTERFACE_DATA interface {};
    interface.cbSize = sizeof interface;
    for (DWORD index = 0; ::SetupDiEnumDeviceInterfaces(set, nullptr, &hidClass, index, &interface);
         ++index) {
        if (interface.Flags != SPINT_ACTIVE) continue;
        if (const std::wstring path = InterfacePath(set, interface); !path.empty())
            paths.push_back(Utf8FromPath(path));
    }
    ::SetupDiDestroyDeviceInfoList(set);
    return paths;
}

std::unique_ptr<HidDevice> WindowsHidBackend::Open(const std::string& path) {
    const HANDLE handle = ::CreateFileW(PathFromUtf8(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_OVERLAPPED, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    return std::make_unique<WindowsHidDevice>(handle);
}

HidBackend& SystemHidBackend() {
    static WindowsHidBackend backend;
    return backend;
}

}  // namespace dsptune
