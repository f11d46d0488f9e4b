#include "core/link/usb_link.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

#include "core/link/dispatcher.h"
#include "core/link/hidapi_backend.h"
#include "core/link/link_state.h"
#include "core/link/opcodes.h"
#include "core/link/senders.h"
#include "core/link/tcp_link.h"
#include "core/link/trace.h"
#include "core/state/device_state.h"

namespace dsptune {
namespace {

constexpr std::chrono::milliseconds kReaderExitWait{1000};
// A waiting read returns this often so that the reader sees Connected cleared without a report.
constexpr std::chrono::milliseconds kReadPoll{100};

std::atomic<HidBackend*> g_backend{nullptr};

// What the reader thread works on. The reader shares it, so a reader that is still held up in the
// dispatcher (waiting for the owner) when the connection closes can be abandoned and finish later.
struct UsbReaderState {
    explicit UsbReaderState(std::unique_ptr<HidDevice> d) : device(std::move(d)) {}
    std::unique_ptr<HidDevice> device;
    std::atomic<bool> open{true};       // cleared when this connection is closed
    std::atomic<bool> finished{false};  // the reader has left its loop
    AutoResetEvent exited{false};
};

void ReadUsbThreadProc(UsbReaderState& reader);

// One open device with its reader thread; created afresh at every connect.
class UsbConnection : public ReportWriter {
  public:
    UsbConnection(std::unique_ptr<HidDevice> device, std::string path)
        : reader_(std::make_shared<UsbReaderState>(std::move(device))), path_(std::move(path)) {}

    // Never on the reader thread. Closing the handle ends a read that is still waiting; a reader held
    // up in the dispatcher is abandoned and leaves on its own once the owner lets it go.
    ~UsbConnection() override {
        reader_->open = false;
        reader_->device->Close();
        if (!thread_.joinable()) return;
        if (reader_->finished)
            thread_.join();
        else
            thread_.detach();
    }

    int WriteReport(const Report& report) override { return reader_->device->Write(report); }
    const std::string& path() const { return path_; }

    void StartReader() {
        thread_ = std::thread([reader = reader_] { ReadUsbThreadProc(*reader); });
    }

    bool WaitReaderExited() { return reader_->exited.Wait(kReaderExitWait); }

  private:
    const std::shared_ptr<UsbReaderState> reader_;
    const std::string path_;
    std::thread thread_;
};

void ReadUsbThreadProc(UsbReaderState& reader) {
    LinkState& link = Link();
    Trace("start thread: ReadUsbThreadProc \n");
    const auto running = [&] { return link.connected && reader.open; };
    while (running()) {
        Report buffer{};
        int n = 0;
        while (n == 0 && running()) n = reader.device->Read(buffer, kReadPoll);
        if (n == 0 || !reader.open) break;  // closed by us, not a read error
        if (n < 0) {
            Trace("Read Usb Error will return !\n");
            link.pollAllowed = false;
            link.readThreadEnd = true;
            link.replyEvent.Set();  // no sender may wait for a reply that cannot come
            break;
        }
        {
            std::lock_guard guard(link.linkLock);
            Trace("Read:%s\n", HexBytes(buffer.data() + 1, kReportSize - 1).c_str());
        }
        Dispatch(buffer.data(), kReportSize);
    }
    reader.finished = true;
    reader.exited.Set();
    Trace("End thread: ReadUsbThreadProc \n");
}

std::mutex g_lifecycle;  // connect and close; never taken by the reader
std::unique_ptr<UsbConnection> g_connection;

// Takes the connection away from the senders; closing the device ends and joins the reader.
void ReleaseConnection() {
    if (!g_connection) return;
    {
        std::lock_guard guard(Link().linkLock);
        ReportWriter* mine = g_connection.get();
        Link().usb.compare_exchange_strong(mine, nullptr);
    }
    g_connection.reset();
}

// Clears Connected, gives the reader its time to leave, closes the device. The status report is
// zeroed once the reader is gone, so no late status reply refills it.
void EndConnection() {
    Link().connected = false;
    if (g_connection && !g_connection->WaitReaderExited()) Trace("wait read thread exited time out !\n");
    ReleaseConnection();
    Device().status.Clear();
}

// Opens the interface at path when it is the processor; nullptr otherwise.
std::unique_ptr<HidDevice> OpenIfProcessor(HidBackend& backend, const std::string& path) {
    Trace("设备路径:\r\n%s", path.c_str());
    Trace("尝试打开通信端口....");
    std::unique_ptr<HidDevice> device = backend.Open(path);
    if (!device) {
        Trace("无法打开通信端口。不能读取设备信息!(设备连接可能不正确?)\n");
        return nullptr;
    }
    Trace("打开通信端口成功!\n");
    Trace("正在读取设备的标识...\n");
    const std::optional<HidAttributes> attributes = device->Attributes();
    if (!attributes) Trace("查询设备信息出错!\n");
    if (!attributes || attributes->vendorId != kProcessorVendorId ||
        attributes->productId != kProcessorProductId) {
        device->Close();
        return nullptr;
    }
    return device;
}

}  // namespace

void SetHidBackend(HidBackend* backend) {
    g_backend = backend;
}

HidBackend& CurrentHidBackend() {
    static HidapiBackend hidapi;
    HidBackend* chosen = g_backend.load();
    return chosen ? *chosen : hidapi;
}

int ConnectUsb() {
    LinkState& link = Link();
    if (link.networkMode) return ConnectTcp();
    std::lock_guard life(g_lifecycle);
    if (link.connected) return 0;
    ReleaseConnection();
    ForgetConnectedProcessor();
    link.replyEvent.Set();

    HidBackend& backend = CurrentHidBackend();
    const std::optional<std::vector<std::string>> paths = backend.Enumerate();
    if (!paths) {
        Trace("获取Hid设备信息失败");
        return 0;
    }
    Trace("开始枚举usb设备");
    std::unique_ptr<HidDevice> device;
    std::string path;
    for (size_t index = 0; index < size_t(kMaxHidInterfaces) && !device; ++index) {
        if (index >= paths->size()) {
            Trace("枚举usb设备出错,usb设备接口可能枚举完成了");
            break;
        }
        Trace("枚举usb设备成功");
        path = (*paths)[index];
        if (path.empty()) {
            Trace("查找设备路径时出错!");
            continue;
        }
        device = OpenIfProcessor(backend, path);
    }
    if (!device) {
        Trace("连接目标设备失败，没有找到目标设备");
        return 0;
    }

    Trace("连接目标设备成功!");
    g_connection = std::make_unique<UsbConnection>(std::move(device), path);
    link.readThreadEnd = false;
    {
        std::lock_guard guard(link.linkLock);
        link.usb = g_connection.get();
    }
    link.connected = true;
    g_connection->StartReader();
    return 1;
}

void ForgetConnectedProcessor() {
    DeviceState& device = Device();
    device.identity = IdentityRecord::StartValues();
    device.extras.fill(0);
}

void CloseUsb(bool notifyDevice) {
    std::lock_guard life(g_lifecycle);
    if (!Link().connected) return;
    if (notifyDevice) SendBytes({op::kPcLeaving, -1});
    EndConnection();
}

int StopUsbOnRemoval() {
    std::lock_guard life(g_lifecycle);
    EndConnection();
    return 1;
}

std::string UsbDevicePath() {
    std::lock_guard life(g_lifecycle);
    return g_connection ? g_connection->path() : std::string();
}

}  // namespace dsptune
