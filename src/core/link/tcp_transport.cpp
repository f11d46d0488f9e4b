#include "core/link/tcp_transport.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <span>
#include <string_view>
#include <thread>

#include "core/link/codec.h"
#include "core/link/frame_scanner.h"
#include "core/link/opcodes.h"
#include "core/link/silence_watch.h"
#include "core/link/tcp_connect.h"
#include "core/link/trace.h"

namespace dsptune {
namespace {

constexpr size_t kRxBufferSize = 260;  // one receive call
constexpr std::string_view kBusyText = kBusyMarker;
constexpr std::chrono::milliseconds kReaderExitWait{1000};

int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool StartsWith(std::span<const uint8_t> data, std::string_view text) {
    return data.size() >= text.size() && std::equal(text.begin(), text.end(), data.begin());
}

}  // namespace

// Which connection's thread the current thread is, if any.
struct LinkThread {
    TcpTransport::Connection* connection = nullptr;
    bool receiver = false;
};
thread_local LinkThread t_linkThread;

// One connected socket with its three threads; created afresh at every connect. The receiver shares
// ownership, so a receiver still held up in the dispatcher (waiting for the owner) when the connection
// is stopped can be abandoned and finish on its own later.
class TcpTransport::Connection : public StreamWriter, public std::enable_shared_from_this<Connection> {
  public:
    Connection(TcpTransport& transport, SocketHandle fd)
        : transport_(transport),
          link_(transport.link_),
          listener_(transport.listener_),
          fd_(fd),
          silence_(NowMs()) {}
    ~Connection() override { CloseSocket(fd_); }

    int SendRaw(std::span<const uint8_t> bytes) override { return SendOnSocket(fd_, bytes); }

    void Start() {
        recv_ = std::thread([self = shared_from_this()] { self->RecvThreadProc(); });
        writer_ = std::thread([this] { NetWriteThreadProc(); });
        watchdog_ = std::thread([this] { NetTimeoutThreadProc(); });
    }

    // Ends the stream for every thread: a waiting receive returns, sends fail, waits wake.
    void Shutdown() {
        ShutdownSocket(fd_, ShutdownWhat::kBoth);
        stopping_ = true;
        link_.sendQueue.WakeWaiters();
        WakeWatchdog();
        Wake();
    }

    // The owner ends the connection; never on one of its own threads. The writer and the watchdog
    // are joined; the receiver is given kReaderExitWait to leave and abandoned after that.
    void Stop() {
        Shutdown();
        for (std::thread* t : {&writer_, &watchdog_})
            if (t->joinable()) t->join();
        if (!recv_.joinable()) return;
        if (recvFinished_ || readerExited_.Wait(kReaderExitWait)) {
            recv_.join();
            return;
        }
        abandoned_ = true;
        recv_.detach();
    }

    // The end of the connection seen from one of its own threads (a receive error, the watchdog).
    void EndOnLinkThread() {
        if (abandoned_ || !link_.connected.exchange(false)) return;
        // A sender may have taken the receiver's last release while the link still counted as
        // connected: it must not wait out kReplyWait for a reply that cannot come.
        link_.replyEvent.Set();
        Shutdown();
        // The dispatcher may still be running on the receiver; the status is zeroed after it.
        if (!t_linkThread.receiver) readerExited_.Wait(kReaderExitWait);
        transport_.ClearConnectionState();
    }

    bool abandoned() const { return abandoned_; }
    bool receiverFinished() const { return recvFinished_; }
    void WaitReceiverFinished() {
        while (!recvFinished_) readerExited_.Wait(kReaderExitWait);
    }

  private:
    void RecvThreadProc();
    bool NetRecv();
    // Handles one item of the stream; false when the connection was given up on meanwhile.
    bool ProcessItem(const ScannedItem& item);
    void NetWriteThreadProc();
    void NetTimeoutThreadProc();

    void Wake() {
        { std::lock_guard guard(wakeLock_); }
        wake_.notify_all();
    }
    void WakeWatchdog() {
        { std::lock_guard guard(tickLock_); }
        tick_.notify_all();
    }
    template <class Predicate>
    void WaitWake(std::chrono::milliseconds timeout, Predicate done) {
        std::unique_lock guard(wakeLock_);
        wake_.wait_for(guard, timeout, done);
    }

    TcpTransport& transport_;
    LinkState& link_;
    TransportListener& listener_;
    const SocketHandle fd_;
    SilenceWatch silence_;
    std::mutex wakeLock_;
    std::condition_variable wake_;  // the reply arrived, or the connection ended
    // Set when the connection ends; each wait looks at it under its own lock, and Shutdown wakes them.
    std::atomic<bool> stopping_{false};
    std::mutex tickLock_;
    std::condition_variable tick_;  // the watchdog's tick; a reply does not wake it, the end does
    AutoResetEvent readerExited_{false};
    // Set by Stop when it gives up on the receiver: from then on the receiver leaves the link state
    // alone, which may already belong to the next connection.
    std::atomic<bool> abandoned_{false};
    std::atomic<bool> recvFinished_{false};

    FrameScanner scanner_;  // receiver only

    std::thread recv_, writer_, watchdog_;
};

void TcpTransport::Connection::RecvThreadProc() {
    t_linkThread = {this, true};
    while (!abandoned_ && link_.connected) {
        if (!NetRecv()) {
            if (abandoned_) break;
            link_.pollAllowed = false;
            link_.readThreadEnd = true;
            link_.replyEvent.Set();  // no sender may wait for a reply that cannot come
            break;
        }
    }
    recvFinished_ = true;
    readerExited_.Set();
    EndOnLinkThread();
    Trace("End thread: RecvThreadProc \n");
}

bool TcpTransport::Connection::NetRecv() {
    const auto handle = [this](const ScannedItem& item) { return ProcessItem(item); };
    if (scanner_.pending()) {
        // An unfinished frame on a line that then falls quiet is noise holding the frames behind it.
        SocketWait readable{fd_};
        const int ready = WaitForSockets(std::span(&readable, 1), kResyncQuiet);
        if (ready < 0 && !IsInterrupted(LastSocketError())) return false;
        if (ready == 0) scanner_.Resync(handle);
        if (ready <= 0) return true;
    }
    std::array<uint8_t, kRxBufferSize> received;
    const int n = ReceiveOnSocket(fd_, received);
    if (n <= 0) {
        Trace("NetRecv Error \n");
        return false;
    }
    silence_.Heard(NowMs());
    const std::span<const uint8_t> data(received.data(), size_t(n));
    if (data.size() > 10 && StartsWith(data, kBusyText)) {
        listener_.OnHostBusy();
        return true;
    }
    scanner_.Feed(data, handle);
    return true;
}

bool TcpTransport::Connection::ProcessItem(const ScannedItem& item) {
    switch (item.kind) {
        case ScannedItem::Kind::kHeartbeat:
            SendRaw(item.bytes);
            return true;
        case ScannedItem::Kind::kBadFrame:
            Trace("ProcessRxBuf Checksum error\n ");
            return true;
        case ScannedItem::Kind::kFrame:
            listener_.OnMessage(item.bytes.data(), item.bytes.size());
            if (abandoned_) return false;  // given up on while the dispatcher waited
            link_.awaitingReply = false;
            Wake();
            return true;
    }
    return true;
}

// Sleeps only until the reply to the last frame (2000 ms at most), the next entry or the end of the
// connection.
void TcpTransport::Connection::NetWriteThreadProc() {
    t_linkThread = {this, false};
    LinkState& link = link_;
    while (link.connected && !stopping_) {
        WaitWake(kReplyWait, [&] { return !link.awaitingReply || !link.connected || stopping_; });
        if (!link.sendQueue.WaitForEntry(stopping_)) continue;
        const std::optional<QueuedMessage> next = link.sendQueue.TakeFirst();
        if (!next) continue;
        link.awaitingReply = true;
        SendRaw(MakeFrame(next->bytes()));
    }
    Trace("End thread: NetWriteThreadProc \n");
}

void TcpTransport::Connection::NetTimeoutThreadProc() {
    t_linkThread = {this, false};
    LinkState& link = link_;
    while (link.connected && !stopping_) {
        {
            std::unique_lock guard(tickLock_);
            tick_.wait_for(guard, kWatchdogTick, [&] { return !link.connected || stopping_; });
        }
        if (!link.connected || stopping_) break;
        if (silence_.Tick(NowMs())) {
            EndOnLinkThread();
            listener_.OnHostTimeout();
        }
    }
    Trace("End thread: NetTimeoutThreadProc \n");
}

TcpTransport::TcpTransport(LinkState& link, TransportListener& listener) : link_(link), listener_(listener) {}

TcpTransport::~TcpTransport() {
    Close(false);
    std::lock_guard life(lifecycle_);
    for (const std::shared_ptr<Connection>& connection : abandoned_) connection->WaitReceiverFinished();
}

// Emptied at every end of a connection.
void TcpTransport::ClearConnectionState() {
    listener_.OnConnectionEnded();
    link_.sendQueue.Clear();
}

// Takes the connection away from the senders, ends its stream and stops its threads.
void TcpTransport::ReleaseConnection() {
    if (!connection_) return;
    {
        std::lock_guard guard(link_.linkLock);
        StreamWriter* mine = connection_.get();
        writer_.compare_exchange_strong(mine, nullptr);
    }
    connection_->Stop();
    if (connection_->abandoned()) abandoned_.push_back(connection_);
    connection_.reset();
}

void TcpTransport::SetHost(TcpHost host) {
    std::lock_guard guard(hostLock_);
    host_ = std::move(host);
}

TcpHost TcpTransport::host() const {
    std::lock_guard guard(hostLock_);
    return host_;
}

void TcpTransport::AttachWriter(StreamWriter* writer) {
    writer_ = writer;
}

Result<void> TcpTransport::Open() {
    std::lock_guard life(lifecycle_);
    if (connection_) {
        link_.connected = false;
        ReleaseConnection();
    }
    listener_.OnConnecting();
    link_.sendQueue.Clear();
    link_.awaitingReply = false;
    link_.replyEvent.Set();

    const TcpHost target = host();
    const Result<SocketHandle> fd = ConnectTcpSocket(target.address, target.port);
    if (!fd) return fd.failure();

    connection_ = std::make_shared<Connection>(*this, *fd);
    link_.readThreadEnd = false;
    {
        std::lock_guard guard(link_.linkLock);
        writer_ = connection_.get();
    }
    link_.connected = true;
    connection_->Start();
    return {};
}

Result<size_t> TcpTransport::SendNow(std::span<const uint8_t> tcpPayload) {
    if (!PayloadFits(tcpPayload, kMaxTcpPayload, "NetSendNow"))
        return LinkFailure{LinkError::kPayloadTooLarge};
    const Bytes frame = MakeFrame(tcpPayload);
    std::lock_guard guard(link_.linkLock);
    StreamWriter* socket = writer_.load();
    if (!socket) return LinkFailure{LinkError::kNotConnected};
    const int sent = socket->SendRaw(frame);
    if (sent < int(frame.size()))
        return LinkFailure{LinkError::kWriteFailed, sent < 0 ? LastSocketError() : 0};
    return size_t(sent);
}

Result<size_t> TcpTransport::SendSync(std::span<const uint8_t> tcpPayload) {
    if (!link_.connected) return LinkFailure{LinkError::kNotConnected};
    if (!link_.replyEvent.Wait(kReplyWait)) Trace("NetSendSync WaitObject Time Out \r\n ");
    return SendNow(tcpPayload);
}

Result<size_t> TcpTransport::Send(Channel channel, std::span<const uint8_t> payload, SendMode mode) {
    if (channel == Channel::kPlug) {
        if (!link_.connected) return LinkFailure{LinkError::kNotConnected};
        return SendNow(WithChannel(kChannelPlug, payload));
    }
    const Bytes tcpPayload = WithChannel(kChannelDevice, payload);
    if (!link_.sessionReady && (mode == SendMode::kNoWait || ThisThreadMayWait()))
        return mode == SendMode::kWaitForReply ? SendSync(tcpPayload) : SendNow(tcpPayload);
    if (!link_.connected) return LinkFailure{LinkError::kNotConnected};
    if (!link_.sendQueue.Add(tcpPayload, link_.coalesceWrites))
        return LinkFailure{LinkError::kPayloadTooLarge};
    return size_t(0);
}

bool TcpTransport::WaitUntilSent(std::chrono::milliseconds timeout) {
    if (!link_.sessionReady && link_.sendQueue.Size() == 0 && !link_.awaitingReply) {
        if (!link_.replyEvent.Wait(timeout)) return false;
        link_.replyEvent.Set();  // the reply is in: the next send need not wait for it again
        return link_.connected;
    }
    // Queued writes go out one per reply: done when the queue is empty and the last one answered.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (link_.connected && (link_.sendQueue.Size() > 0 || link_.awaitingReply) &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return link_.connected && link_.sendQueue.Size() == 0 && !link_.awaitingReply;
}

void TcpTransport::Close(bool notifyDevice) {
    if (Connection* own = t_linkThread.connection) {
        own->EndOnLinkThread();
        return;
    }
    std::lock_guard life(lifecycle_);
    const bool open = link_.connected;
    if (open && notifyDevice) {
        const uint8_t leaving[] = {kChannelDevice, op::kPcLeaving};
        SendNow(leaving);
    }
    link_.connected = false;
    link_.replyEvent.Set();  // a sender waiting for a reply sees the link gone now, not after kReplyWait
    ReleaseConnection();
    if (open) ClearConnectionState();
}

}  // namespace dsptune
