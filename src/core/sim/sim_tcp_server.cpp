#include "core/sim/sim_tcp_server.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/link/opcodes.h"
#include "core/link/trace.h"
#include "core/sim/sim_frame_reader.h"

namespace dsptune {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kHeartbeatPeriod = std::chrono::milliseconds(1000);
constexpr auto kRefuseLinger = std::chrono::milliseconds(200);
constexpr int kListenBacklog = 64;  // clients arriving at once each hear the marker without a retry
constexpr size_t kReceiveSize = 512;

std::span<const uint8_t> TextBytes(const char* text) {
    return {reinterpret_cast<const uint8_t*>(text), strlen(text)};
}

bool SendAll(SocketHandle fd, std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
        const int sent = SendOnSocket(fd, bytes);
        if (sent < 0 && IsInterrupted(LastSocketError())) continue;
        if (sent <= 0) return false;
        bytes = bytes.subspan(size_t(sent));
    }
    return true;
}

std::string PeerText(const sockaddr_in& peer) {
    char address[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &peer.sin_addr, address, sizeof address);
    return std::string(address) + ":" + std::to_string(ntohs(peer.sin_port));
}

void CloseFd(SocketHandle& fd) {
    CloseSocket(fd);
    fd = kInvalidSocket;
}

// A refused client left a moment to read the busy marker.
struct RefusedClient {
    SocketHandle fd;
    Clock::time_point until;
};

// Reads what the refused clients sent (polled) and closes those that closed or whose moment is over.
void EndLingering(std::vector<RefusedClient>& refused, std::span<const SocketWait> polled) {
    uint8_t scratch[kReceiveSize];
    const Clock::time_point now = Clock::now();
    size_t kept = 0;
    for (size_t i = 0; i < refused.size(); ++i) {
        const bool closed = polled[i].ready && ReceiveOnSocket(refused[i].fd, scratch) <= 0;
        if (closed || now >= refused[i].until)
            CloseSocket(refused[i].fd);
        else
            refused[kept++] = refused[i];
    }
    refused.resize(kept);
}

}  // namespace

SimTcpServer::SimTcpServer(SimulatedProcessor& processor, std::string bindAddress, uint16_t port, LogSink log)
    : processor_(processor),
      bindAddress_(std::move(bindAddress)),
      requestedPort_(port),
      log_(std::move(log)) {}

SimTcpServer::~SimTcpServer() {
    Stop();
}

Expected<void, ServerStartFailure> SimTcpServer::Start() {
    using Kind = ServerStartFailure::Kind;
    if (acceptThread_.joinable()) return {};
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(requestedPort_);
    if (inet_pton(AF_INET, bindAddress_.c_str(), &address.sin_addr) != 1)
        return ServerStartFailure{Kind::kBadAddress};
    if (const int error = wake_.Open()) return ServerStartFailure{Kind::kNoPipe, error};
    listenFd_ = OpenStreamSocket();
    if (listenFd_ == kInvalidSocket || !PrepareListener(listenFd_) ||
        bind(listenFd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(listenFd_, kListenBacklog) != 0) {
        const int error = LastSocketError();
        CloseFd(listenFd_);
        wake_.Close();
        return ServerStartFailure{Kind::kCannotListen, error};
    }
    socklen_t size = sizeof address;
    getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &size);
    boundPort_ = ntohs(address.sin_port);
    stopping_ = false;
    processor_.SetUnsolicitedSink([this](const Bytes& payload) { SendUnsolicited(payload); });
    acceptThread_ = std::thread([this] { AcceptLoop(); });
    return {};
}

void SimTcpServer::Stop() {
    if (!acceptThread_.joinable()) return;
    stopping_ = true;
    wake_.Wake();
    acceptThread_.join();
    if (clientThread_.joinable()) clientThread_.join();
    processor_.SetUnsolicitedSink(nullptr);
    CloseFd(listenFd_);
    wake_.Close();
}

// Refused clients linger on this thread's poll beside the listening socket, so one being refused
// never delays the next.
void SimTcpServer::AcceptLoop() {
    std::vector<RefusedClient> refused;
    while (!stopping_) {
        std::vector<SocketWait> waits = {{listenFd_}, {wake_.waitable()}};
        for (const RefusedClient& r : refused) waits.push_back({r.fd});
        const std::chrono::milliseconds timeout =
            refused.empty() ? std::chrono::milliseconds(-1)
                            : std::max(std::chrono::milliseconds(0),
                                       std::chrono::duration_cast<std::chrono::milliseconds>(
                                           refused.front().until - Clock::now()));
        if (WaitForSockets(waits, timeout) < 0) {
            if (IsInterrupted(LastSocketError())) continue;
            break;
        }
        if (waits[1].ready) break;
        EndLingering(refused, std::span(waits).subspan(2));
        if (!waits[0].ready) continue;
        sockaddr_in peer{};
        socklen_t size = sizeof peer;
        const SocketHandle fd = accept(listenFd_, reinterpret_cast<sockaddr*>(&peer), &size);
        if (fd == kInvalidSocket) continue;
        const std::string peerText = PeerText(peer);
        if (clientActive_) {
            Refuse(fd, peerText);
            refused.push_back({fd, Clock::now() + kRefuseLinger});
            continue;
        }
        if (clientThread_.joinable()) clientThread_.join();
        clientActive_ = true;
        clientThread_ = std::thread([this, fd, peerText] { Serve(fd, peerText); });
    }
    for (const RefusedClient& r : refused) CloseSocket(r.fd);
}

// A second client hears the busy marker; the server closes once the client has closed or after a
// moment to read it (closing with unread client bytes would reset the line and could lose the marker).
void SimTcpServer::Refuse(SocketHandle fd, const std::string& peer) {
    Log("busy " + peer);
    SendAll(fd, TextBytes(kBusyMarker));
    ShutdownSocket(fd, ShutdownWhat::kSending);
}

void SimTcpServer::Serve(SocketHandle fd, std::string peer) {
    Log("accepted " + peer);
    SetNoDelay(fd);
    Clock::time_point heartbeatDue;
    {
        std::lock_guard guard(writeLock_);
        clientFd_ = fd;
        lastSend_ = Clock::now();
    }
    SimFrameReader reader;
    Clock::time_point lastReceive = Clock::now();
    uint8_t buffer[kReceiveSize];
    bool drop = false;
    while (!stopping_ && !drop) {
        {
            std::lock_guard guard(writeLock_);
            heartbeatDue = lastSend_ + kHeartbeatPeriod;
        }
        // An unfinished frame still waiting kResyncQuiet after the last receive is noise to drop.
        const Clock::time_point resyncDue = lastReceive + kResyncQuiet;
        const auto due = reader.pending() ? std::min(heartbeatDue, resyncDue) : heartbeatDue;
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(due - Clock::now());
        SocketWait waits[2] = {{fd}, {wake_.waitable()}};
        const int ready = WaitForSockets(waits, std::max(std::chrono::milliseconds(0), wait));
        if (ready < 0 && IsInterrupted(LastSocketError())) continue;
        if (ready < 0 || waits[1].ready) break;
        std::vector<Bytes> payloads;
        if (ready == 0) {
            // The heartbeat goes out only on a line idle for a whole period, so it starts the
            // client's next receive instead of trailing a reply inside it.
            if (Clock::now() >= heartbeatDue && !SendToClient(fd, TextBytes(kHeartbeat))) break;
            if (!reader.pending() || Clock::now() < resyncDue) continue;
            payloads = reader.Resync();
        } else {
            const int received = ReceiveOnSocket(fd, buffer);
            if (received <= 0) break;
            lastReceive = Clock::now();
            payloads = reader.Feed(std::span(buffer, size_t(received)));
        }
        for (const Bytes& tcpPayload : payloads) {
            HandlePayload(fd, tcpPayload, drop);
            if (drop) break;
        }
    }
    {
        std::lock_guard guard(writeLock_);
        clientFd_ = kInvalidSocket;
    }
    ShutdownSocket(fd, ShutdownWhat::kBoth);
    CloseSocket(fd);
    // Free before saying so: whoever connects once "closed" is logged is served, not refused.
    clientActive_ = false;
    Log("closed " + peer);
}

// Channel 0x81 carries device payloads; a plug-controller frame on channel 0x80 reaches the processor
// as opcode 18 [0x12, length, frame], as it does over USB. Replies go back on the request's channel.
void SimTcpServer::HandlePayload(SocketHandle fd, std::span<const uint8_t> tcpPayload, bool& drop) {
    if (tcpPayload.size() < 2) return;
    const uint8_t channel = tcpPayload[0];
    const std::span<const uint8_t> body = tcpPayload.subspan(1);
    Bytes payload;
    if (channel == kChannelPlug) payload = {op::kPlugFrame, uint8_t(body.size())};
    payload.insert(payload.end(), body.begin(), body.end());
    const std::vector<Bytes> replies = processor_.Handle(payload);
    const SimFault fault = processor_.fault();
    if (fault == SimFault::kDrop) {
        drop = true;
        return;
    }
    for (const Bytes& reply : replies) {
        const Bytes wire = fault == SimFault::kGarbage ? reply : MakeFrame(WithChannel(channel, reply));
        if (!SendToClient(fd, wire)) return;
    }
}

bool SimTcpServer::SendToClient(SocketHandle fd, std::span<const uint8_t> bytes) {
    std::lock_guard guard(writeLock_);
    lastSend_ = Clock::now();
    return SendAll(fd, bytes);
}

void SimTcpServer::SendUnsolicited(const Bytes& payload) {
    std::lock_guard guard(writeLock_);
    if (clientFd_ == kInvalidSocket) return;
    lastSend_ = Clock::now();
    // The plug controller's own messages travel on its channel, as its replies do.
    const bool plug = !payload.empty() && payload[0] == op::kPlugFrame;
    SendAll(clientFd_, MakeFrame(WithChannel(plug ? kChannelPlug : kChannelDevice, payload)));
}

void SimTcpServer::Log(const std::string& line) {
    if (log_)
        log_(line);
    else
        Trace("%s\n", line.c_str());
}

}  // namespace dsptune
