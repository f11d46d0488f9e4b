#include "core/link/tcp_link.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <span>
#include <string_view>
#include <thread>

#include "core/link/codec.h"
#include "core/link/dispatcher.h"
#include "core/link/frame_scanner.h"
#include "core/link/link_state.h"
#include "core/link/opcodes.h"
#include "core/link/senders.h"
#include "core/link/silence_watch.h"
#include "core/link/trace.h"
#include "core/link/usb_link.h"
#include "core/state/device_state.h"

namespace dsptune {
namespace {

constexpr size_t kRxBufferSize = 260;  // one receive call
constexpr std::string_view kBusyText = kBusyMarker;
constexpr std::chrono::milliseconds kWriterTick{20};
constexpr int kReplyTicks = 100;  // the writer waits at most 2 s for the reply to its last frame
constexpr std::chrono::milliseconds kReaderExitWait{1000};

int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool StartsWith(std::span<const uint8_t> data, std::string_view text) {
    return data.size() >= text.size() && std::equal(text.begin(), text.end(), data.begin());
}

// Emptied at every end of a connection.
void ClearSessionState() {
    Device().status.Clear();
    Link().sendQueue.Clear();
}

class TcpConnection;

// Which connection's thread the current thread is, if any.
struct LinkThread {
    TcpConnection* connection = nullptr;
    bool receiver = false;
};
thread_local LinkThread t_linkThread;

// One connected socket with its three threads; created afresh at every connect. The receiver shares
// ownership, so a receiver still held up in the dispatcher (waiting for the owner) when the connection
// is stopped can be abandoned and finish on its own later.
class TcpConnection : public StreamWriter, public std::enable_shared_from_this<TcpConnection> {
  public:
    explicit TcpConnection(int fd) : fd_(fd), silence_(NowMs()) {}
    ~TcpConnection() override { close(fd_); }

    int SendRaw(std::span<const uint8_t> bytes) override {
        return int(send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL));
    }

    void Start() {
        recv_ = std::thread([self = shared_from_this()] { self->RecvThreadProc(); });
        writer_ = std::thread([this] { NetWriteThreadProc(); });
        watchdog_ = std::thread([this] { NetTimeoutThreadProc(); });
    }

    // Ends the stream for every thread: a waiting receive returns, sends fail, waits wake.
    void Shutdown() {
        shutdown(fd_, SHUT_RDWR);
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
        if (abandoned_ || !Link().connected.exchange(false)) return;
        Shutdown();
        // The dispatcher may still be running on the receiver; the status is zeroed after it.
        if (!t_linkThread.receiver) readerExited_.Wait(kReaderExitWait);
        ClearSessionState();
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
    template <class Predicate>
    void WaitWake(std::chrono::milliseconds timeout, Predicate done) {
        std::unique_lock guard(wakeLock_);
        wake_.wait_for(guard, timeout, done);
    }

    const int fd_;
    SilenceWatch silence_;
    std::mutex wakeLock_;
    std::condition_variable wake_;  // the reply arrived, or the connection ended
    AutoResetEvent readerExited_{false};
    // Set by Stop when it gives up on the receiver: from then on the receiver leaves the link state
    // alone, which may already belong to the next connection.
    std::atomic<bool> abandoned_{false};
    std::atomic<bool> recvFinished_{false};

    FrameScanner scanner_;  // receiver only

    std::thread recv_, writer_, watchdog_;
};

void TcpConnection::RecvThreadProc() {
    t_linkThread = {this, true};
    LinkState& link = Link();
    while (link.connected && !abandoned_) {
        if (!NetRecv()) {
            link.pollAllowed = false;
            link.readThreadEnd = true;
            link.replyEvent.Set();  // no sender may wait for a reply that cannot come
            break;
        }
    }
    recvFinished_ = true;
    readerExited_.Set();
    EndOnLinkThread();
    Trace("End thread: RecvThreadProc \n");
}

bool TcpConnection::NetRecv() {
    std::array<uint8_t, kRxBufferSize> received;
    const ssize_t n = recv(fd_, received.data(), received.size(), 0);
    if (n <= 0) {
        Trace("NetRecv Error \n");
        return false;
    }
    silence_.Heard(NowMs());
    const std::span<const uint8_t> data(received.data(), size_t(n));
    if (data.size() > 10 && StartsWith(data, kBusyText)) {
        PostLinkEvent(kMsgHostBusy);
        return true;
    }
    scanner_.Feed(data, [this](const ScannedItem& item) { return ProcessItem(item); });
    return true;
}

bool TcpConnection::ProcessItem(const ScannedItem& item) {
    switch (item.kind) {
        case ScannedItem::Kind::kHeartbeat:
            SendRaw(item.bytes);
            return true;
        case ScannedItem::Kind::kBadFrame:
            Trace("ProcessRxBuf Checksum error\n ");
            return true;
        case ScannedItem::Kind::kFrame:
            Dispatch(item.bytes.data(), item.bytes.size());
            if (abandoned_) return false;  // given up on while the dispatcher waited
            Link().awaitingReply = false;
            Wake();
            return true;
    }
    return true;
}

void TcpConnection::NetWriteThreadProc() {
    t_linkThread = {this, false};
    LinkState& link = Link();
    while (link.connected) {
        for (int tick = 0; tick < kReplyTicks && link.awaitingReply; ++tick)
            WaitWake(kWriterTick, [&] { return !link.awaitingReply || !link.connected; });
        if (!link.sendQueue.WaitForEntry(kWriterTick)) continue;
        const std::optional<QueuedMessage> next = link.sendQueue.TakeFirst();
        if (!next) continue;
        link.awaitingReply = true;
        SendRaw(MakeFrame(next->bytes()));
    }
    Trace("End thread: NetWriteThreadProc \n");
}

void TcpConnection::NetTimeoutThreadProc() {
    t_linkThread = {this, false};
    LinkState& link = Link();
    while (link.connected) {
        WaitWake(kWatchdogTick, [&] { return !link.connected; });
        if (!link.connected) break;
        if (silence_.Tick(NowMs())) {
            if (link.networkMode)
                CloseTcp(false);
            else
                StopUsbOnRemoval();
            PostLinkEvent(kMsgHostTimeout);
        }
    }
    Trace("End thread: NetTimeoutThreadProc \n");
}

std::mutex g_lifecycle;  // connect and close from outside the link threads
std::shared_ptr<TcpConnection> g_connection;
std::mutex g_hostLock;
TcpHost g_host;

// Takes the connection away from the senders, ends its stream and stops its threads.
void ReleaseConnection() {
    if (!g_connection) return;
    {
        std::lock_guard guard(Link().linkLock);
        StreamWriter* mine = g_connection.get();
        Link().net.compare_exchange_strong(mine, nullptr);
    }
    g_connection->Stop();
    g_connection.reset();
}

}  // namespace

void SetTcpHost(TcpHost host) {
    std::lock_guard guard(g_hostLock);
    g_host = std::move(host);
}

TcpHost StoredTcpHost() {
    std::lock_guard guard(g_hostLock);
    return g_host;
}

int ConnectTcp(const std::string& address, uint16_t port) {
    SetTcpHost({address, port});
    return ConnectTcp();
}

int ConnectTcp() {
    LinkState& link = Link();
    std::lock_guard life(g_lifecycle);
    if (g_connection) {
        link.connected = false;
        ReleaseConnection();
    }
    ForgetConnectedProcessor();
    link.sendQueue.Clear();
    link.awaitingReply = false;
    link.replyEvent.Set();

    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) {
        Trace("Socket() error:%d", errno);
        return 0;
    }
    const TcpHost host = StoredTcpHost();
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(host.port);
    int error = 0;
    if (inet_pton(AF_INET, host.address.c_str(), &address.sin_addr) != 1)
        error = EINVAL;
    else if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        error = errno;
    if (error) {
        close(fd);
        return error;
    }

    g_connection = std::make_shared<TcpConnection>(fd);
    link.readThreadEnd = false;
    {
        std::lock_guard guard(link.linkLock);
        link.net = g_connection.get();
    }
    link.connected = true;
    g_connection->Start();
    return 1;
}

void CloseTcp(bool notifyDevice) {
    if (TcpConnection* own = t_linkThread.connection) {
        own->EndOnLinkThread();
        return;
    }
    LinkState& link = Link();
    std::lock_guard life(g_lifecycle);
    const bool open = link.connected;
    if (open && notifyDevice) {
        const uint8_t leaving[] = {kChannelDevice, op::kPcLeaving};
        NetSendNow(leaving);
    }
    link.connected = false;
    ReleaseConnection();
    if (open) ClearSessionState();
}

}  // namespace dsptune
