#include "core/link/usb_transport.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "core/link/opcodes.h"
#include "core/link/system_hid_backend.h"
#include "core/link/trace.h"

namespace dsptune {

constexpr std::chrono::milliseconds kReaderExitWait{1000};
// The longest one read of the reader waits; a close wakes it at once (CancelReads).
constexpr std::chrono::milliseconds kIdleRead{10000};

// What the reader thread works on. The reader shares it, so a reader that is still held up in the
// listener (waiting for the owner) when the connection closes can be abandoned and finish later.
struct UsbTransport::ReaderState {
    explicit ReaderState(std::unique_ptr<HidDevice> d) : device(std::move(d)) {}
    std::unique_ptr<HidDevice> device;
    std::atomic<bool> open{true};       // cleared when this connection is closed
    std::atomic<bool> finished{false};  // the reader has left its loop
    AutoResetEvent exited{false};
};

// One open device with its reader thread; created afresh at every connect.
class UsbTransport::Connection : public ReportWriter {
  public:
    Connection(std::unique_ptr<HidDevice> device, std::string path)
        : reader_(std::make_shared<ReaderState>(std::move(device))), path_(std::move(path)) {}

    // Never on the reader thread. Closing the handle ends a read that is still waiting; a reader held
    // up in the listener is abandoned and leaves on its own once the owner lets it go.
    ~Connection() override {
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
    const std::shared_ptr<ReaderState>& reader() const { return reader_; }

    void StartReader(UsbTransport& transport) {
        thread_ = std::thread([&transport, reader = reader_] { transport.ReadUsbThreadProc(*reader); });
    }

    // Wakes a reader that waits for a report, so that it sees the connection ending, and gives it
    // kReaderExitWait to leave.
    bool WaitReaderExited() {
        reader_->device->CancelReads();
        return reader_->exited.Wait(kReaderExitWait);
    }

  private:
    const std::shared_ptr<ReaderState> reader_;
    const std::string path_;
    std::thread thread_;
};

namespace {

// Opens the interface at path when it is the processor; nullptr otherwise. When the processor's
// interface is listed but cannot be opened, *denied says why.
std::unique_ptr<HidDevice> OpenIfProcessor(HidBackend& backend, const std::string& path,
                                           std::optional<LinkFailure>* denied) {
    Trace("设备路径:\r\n%s", path.c_str());
    Trace("尝试打开通信端口....");
    std::unique_ptr<HidDevice> device = backend.Open(path);
    if (!device) {
        Trace("无法打开通信端口。不能读取设备信息!(设备连接可能不正确?)\n");
        if (const HidOpenFailure why = backend.OpenFailure(path); why.processor)
            *denied = LinkFailure{LinkError::kAccessDenied, why.systemError};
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

UsbTransport::UsbTransport(LinkState& link, TransportListener& listener) : link_(link), listener_(listener) {}

UsbTransport::~UsbTransport() {
    Close(false);
    queuedWrites_.Stop(false);
    std::lock_guard life(lifecycle_);
    for (const std::shared_ptr<ReaderState>& reader : abandoned_)
        while (!reader->finished) reader->exited.Wait(kReaderExitWait);
}

void UsbTransport::SetHidBackend(HidBackend* backend) {
    backend_ = backend;
}

HidBackend& UsbTransport::hidBackend() const {
    HidBackend* chosen = backend_.load();
    return chosen ? *chosen : SystemHidBackend();
}

void UsbTransport::AttachWriter(ReportWriter* writer) {
    writer_ = writer;
}

void UsbTransport::ReadUsbThreadProc(ReaderState& reader) {
    Trace("start thread: ReadUsbThreadProc \n");
    const auto running = [&] { return reader.open && link_.connected; };
    while (running()) {
        Report buffer{};
        int n = 0;
        while (n == 0 && running()) n = reader.device->Read(buffer, kIdleRead);
        if (n == 0 || !reader.open) break;  // closed by us, not a read error
        if (n < 0) {
            Trace("Read Usb Error will return !\n");
            link_.pollAllowed = false;
            link_.readThreadEnd = true;
            link_.replyEvent.Set();  // no sender may wait for a reply that cannot come
            break;
        }
        {
            std::lock_guard guard(link_.linkLock);
            Trace("Read:%s\n", HexBytes(buffer.data() + 1, kReportSize - 1).c_str());
        }
        listener_.OnMessage(buffer.data(), kReportSize);
    }
    reader.finished = true;
    reader.exited.Set();
    Trace("End thread: ReadUsbThreadProc \n");
}

// Takes the connection away from the senders; closing the device ends and joins the reader.
void UsbTransport::ReleaseConnection() {
    if (!connection_) return;
    {
        std::lock_guard guard(link_.linkLock);
        ReportWriter* mine = connection_.get();
        writer_.compare_exchange_strong(mine, nullptr);
    }
    if (!connection_->reader()->finished) abandoned_.push_back(connection_->reader());
    connection_.reset();
}

// Clears Connected, gives the reader its time to leave, closes the device. The status report is
// zeroed once the reader is gone, so no late status reply refills it.
void UsbTransport::EndConnection() {
    link_.connected = false;
    link_.replyEvent.Set();  // a sender waiting for a reply sees the link gone now, not after kReplyWait
    if (connection_ && !connection_->WaitReaderExited()) Trace("wait read thread exited time out !\n");
    ReleaseConnection();
    listener_.OnConnectionEnded();
}

Result<void> UsbTransport::Open() {
    std::lock_guard life(lifecycle_);
    if (link_.connected) return LinkFailure{LinkError::kAlreadyConnected};
    ReleaseConnection();
    listener_.OnConnecting();
    link_.replyEvent.Set();

    HidBackend& backend = hidBackend();
    const std::optional<std::vector<std::string>> paths = backend.Enumerate();
    if (!paths) {
        Trace("获取Hid设备信息失败");
        return LinkFailure{LinkError::kEnumerationFailed};
    }
    Trace("开始枚举usb设备");
    std::unique_ptr<HidDevice> device;
    std::optional<LinkFailure> denied;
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
        device = OpenIfProcessor(backend, path, &denied);
    }
    if (!device) {
        Trace("连接目标设备失败，没有找到目标设备");
        return denied ? *denied : LinkFailure{LinkError::kNoDevice};
    }

    Trace("连接目标设备成功!");
    connection_ = std::make_unique<Connection>(std::move(device), path);
    link_.readThreadEnd = false;
    {
        std::lock_guard guard(link_.linkLock);
        writer_ = connection_.get();
    }
    link_.connected = true;
    connection_->StartReader(*this);
    return {};
}

bool UsbTransport::Refused(Result<size_t>& refusal) const {
    if (!link_.connected) {
        refusal = LinkFailure{LinkError::kNotConnected};
        return true;
    }
    if (link_.readThreadEnd) {
        Trace("g_bReadThreadEnd == TRUE ,WriteUsbData return \n");
        refusal = LinkFailure{LinkError::kReaderEnded};
        return true;
    }
    return false;
}

Result<size_t> UsbTransport::Send(Channel channel, std::span<const uint8_t> payload, SendMode mode) {
    Bytes plugPayload;
    if (channel == Channel::kPlug) {
        plugPayload = {op::kPlugFrame, uint8_t(payload.size())};
        plugPayload.insert(plugPayload.end(), payload.begin(), payload.end());
        payload = plugPayload;
        mode = SendMode::kNoWait;
    }
    if (!PayloadFits(payload, kMaxUsbPayload, "WriteUsbData"))
        return LinkFailure{LinkError::kPayloadTooLarge};
    Result<size_t> refusal = size_t(0);
    if (Refused(refusal)) return refusal;
    const Report report = MakeReport(payload);
    if (link_.sessionReady || !ThisThreadMayWait()) {
        queuedWrites_.Post([this, report, mode] { WriteQueued(report, mode); });
        return size_t(0);
    }
    // Reports queued while the session was ready go out first: the wire keeps the order of the sends.
    queuedWrites_.WaitIdle();
    return WriteNow(report, mode);
}

void UsbTransport::WriteQueued(const Report& report, SendMode mode) {
    Result<size_t> refusal = size_t(0);
    if (!Refused(refusal)) WriteNow(report, mode);
}

Result<size_t> UsbTransport::WriteNow(const Report& report, SendMode mode) {
    if (mode == SendMode::kWaitForReply && !link_.replyEvent.Wait(kReplyWait))
        Trace("WaitForSingleObject Time Out \r\n ");
    std::lock_guard guard(link_.linkLock);
    ReportWriter* device = writer_.load();
    const int written = device ? std::max(device->WriteReport(report), 0) : 0;
    Trace("Write:%s\n", HexBytes(report.data(), report.size()).c_str());
    if (written < int(kReportSize)) {
        Trace("usb数据写入出错");
        return LinkFailure{device ? LinkError::kWriteFailed : LinkError::kNotConnected};
    }
    return size_t(written);
}

bool UsbTransport::WaitUntilSent(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    if (!queuedWrites_.WaitIdle(timeout)) return false;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (!link_.replyEvent.Wait(std::max(left, std::chrono::milliseconds(0)))) return false;
    link_.replyEvent.Set();  // the reply is in: the next send need not wait for it again
    return link_.connected;
}

void UsbTransport::Close(bool notifyDevice) {
    std::lock_guard life(lifecycle_);
    if (!link_.connected) return;
    if (notifyDevice) {
        const uint8_t leaving[] = {op::kPcLeaving};
        Send(Channel::kDevice, leaving, SendMode::kWaitForReply);
    }
    queuedWrites_.Stop(true);  // what was queued, the notice last, goes out before the device closes
    EndConnection();
}

void UsbTransport::StopOnRemoval() {
    std::lock_guard life(lifecycle_);
    EndConnection();
    queuedWrites_.Stop(false);
}

std::string UsbTransport::DevicePath() const {
    std::lock_guard life(lifecycle_);
    return connection_ ? connection_->path() : std::string();
}

}  // namespace dsptune
