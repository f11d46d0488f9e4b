/*
 * Relays one connection at a time on a thread of its own: Run accepts a client and connects to the
 * host, and Relay passes bytes both ways until one side ends, a send fails or the wake pipe
 * becomes readable. A scanner per direction cuts the stream into items. Frames are rebuilt and
 * counted, and the plan's fault is applied by that count just before sending. The destructor stops
 * the thread through the pipe and joins it before closing the descriptors that the thread polls.
 */
#include "support/fault_proxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "core/link/frame_scanner.h"

namespace dsptune::testing {
namespace {

// Returns a connected socket that the caller must close, or -1 with nothing left open.
int ConnectTo(uint16_t port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// send may take only part of the bytes, so the loop goes on with the rest. MSG_NOSIGNAL turns a
// peer that has closed into a false result; otherwise SIGPIPE could end the whole test program.
bool SendAll(int fd, std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t n = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n <= 0) return false;
        bytes = bytes.subspan(size_t(n));
    }
    return true;
}

// No 0x55 among them, so no frame can start in them.
const Bytes kPlainGarbage = {0x00, 0xFF, 0x13, 0x37, 0xAA, 0x81, 0x30, 0x24, 0x49};
// Frame starts with lengths that run into the frames behind them, and one with a wrong checksum.
const Bytes kGarbageWithStart = {0x55, 0xF0, 0x81, 0x55, 0x03, 0x81, 0x07, 0x00, 0x55, 0x02, 0x81};

}  // namespace

// The address leaves the port at 0, so the system picks a free one and getsockname reads it back
// for port(). If any step fails, port() stays 0 and no thread is started. The thread starts last
// because Run uses the descriptors set up here.
FaultProxy::FaultProxy(uint16_t hostPort, FaultPlan plan, Tap tap)
    : hostPort_(hostPort), plan_(plan), tap_(std::move(tap)) {
    listen_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(listen_, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(listen_, 8) != 0 ||
        getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &length) != 0 || pipe(wake_) != 0)
        return;
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Run(); });
}

FaultProxy::~FaultProxy() {
    // Nobody reads this byte, so the pipe stays readable: it ends the poll in Relay and then the
    // one in Run as well.
    if (wake_[1] >= 0) (void)!write(wake_[1], "x", 1);
    if (thread_.joinable()) thread_.join();
    for (int fd : {listen_, wake_[0], wake_[1]})
        if (fd >= 0) close(fd);
}

void FaultProxy::Run() {
    for (;;) {
        pollfd fds[2] = {{listen_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        if (poll(fds, 2, -1) < 0 || fds[1].revents) return;
        const int client = accept(listen_, nullptr, nullptr);
        if (client < 0) continue;
        const int host = ConnectTo(hostPort_);
        if (host >= 0) {
            // Blocks until this conversation is over; further clients wait in the listen queue
            // meanwhile.
            Relay(client, host);
            close(host);
        }
        close(client);
    }
}

void FaultProxy::Relay(int client, int host) {
    // Scanners, counters and the faulted flag belong to one connection, so a client that
    // reconnects meets the same plan again from frame 0.
    FrameScanner fromClient, fromHost;
    int requests = 0, replies = 0;
    bool faulted = false;       // the one-time faults (drop, stall, garbage) happened
    std::optional<Bytes> held;  // kReorderReplies: the reply waiting for the one behind it
    const auto toHost = [&](std::span<const uint8_t> bytes) {
        if (tap_) tap_(Direction::kToHost, bytes);
        return SendAll(host, bytes);
    };
    const auto toClient = [&](std::span<const uint8_t> bytes) {
        if (tap_) tap_(Direction::kToClient, bytes);
        if (plan_.fault != Fault::kTrickle) return SendAll(client, bytes);
        // The tap has already seen these bytes as one piece; only the sending is split.
        for (uint8_t byte : bytes) {
            if (!SendAll(client, {&byte, 1})) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    };
    for (;;) {
        pollfd fds[3] = {{client, POLLIN, 0}, {host, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        if (poll(fds, 3, -1) < 0 || fds[2].revents) return;
        uint8_t buffer[512];
        bool alive = true;
        if (fds[0].revents) {
            const ssize_t n = recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            fromClient.Feed({buffer, size_t(n)}, [&](const ScannedItem& item) {
                if (item.kind == ScannedItem::Kind::kHeartbeat) {
                    alive = toHost(item.bytes);
                } else if (item.kind == ScannedItem::Kind::kFrame) {
                    // MakeFrame builds the frame anew with a matching checksum, so the byte is
                    // flipped afterwards to leave the checksum stale. Items that are neither
                    // frames nor heartbeats are not passed on.
                    Bytes frame = MakeFrame(item.bytes);
                    if (plan_.fault == Fault::kFlipRequestByte && requests == plan_.frame) frame[3] ^= 0x01;
                    ++requests;
                    alive = toHost(frame);
                }
                return alive;
            });
        }
        if (alive && fds[1].revents) {
            const ssize_t n = recv(host, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            if (std::string_view(reinterpret_cast<char*>(buffer), size_t(n)).starts_with(kBusyMarker))
                alive = toClient({buffer, size_t(n)});  // the host's refusal is no frame: relayed as is
            fromHost.Feed({buffer, size_t(n)}, [&](const ScannedItem& item) {
                if (item.kind == ScannedItem::Kind::kHeartbeat) {
                    alive = toClient(item.bytes);
                    return alive;
                }
                if (item.kind != ScannedItem::Kind::kFrame) return true;
                Bytes frame = MakeFrame(item.bytes);
                // Replies that are held back or dropped are counted too, so later replies keep
                // their numbers.
                const int number = replies++;
                // With frame = 2, replies 0 and 1 pass and the fault strikes before reply 2 is
                // sent. The faulted flag keeps a stall or garbage from repeating at reply 3 and
                // later.
                if (!faulted && number >= plan_.frame) {
                    switch (plan_.fault) {
                        case Fault::kDropConnection:
                            // Relay then returns, and Run closes both sockets.
                            alive = false;
                            return false;
                        case Fault::kStall:
                            faulted = true;
                            // Sleeping on the relay's only thread halts both directions. Reply
                            // number frame is sent after the pause.
                            std::this_thread::sleep_for(plan_.stall);
                            break;
                        case Fault::kGarbage:
                        case Fault::kGarbageWithStart:
                            faulted = true;
                            alive =
                                toClient(plan_.fault == Fault::kGarbage ? kPlainGarbage : kGarbageWithStart);
                            break;
                        default:
                            break;
                    }
                }
                if (number == plan_.frame) {
                    if (plan_.fault == Fault::kDropReply) return true;
                    if (plan_.fault == Fault::kFlipReplyByte) frame[3] ^= 0x01;
                    if (plan_.fault == Fault::kReorderReplies) {
                        // With frame = 1 the client gets replies 0, 2, 1, 3. The held reply goes
                        // out only behind its successor; if the connection ends first, it is never
                        // sent.
                        held = frame;
                        return true;
                    }
                    // This is the extra copy; the regular send below delivers the second.
                    if (plan_.fault == Fault::kDuplicateReply) alive = toClient(frame);
                }
                alive = alive && toClient(frame);
                if (held && number == plan_.frame + 1) {
                    alive = alive && toClient(*held);
                    held.reset();
                }
                return alive;
            });
        }
        // The callbacks can't leave Relay themselves, so they report a failed send or a chosen
        // drop through alive.
        if (!alive) return;
    }
}

}  // namespace dsptune::testing
