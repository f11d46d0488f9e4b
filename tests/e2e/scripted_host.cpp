/*
 * Accepts loopback clients one after another on a background thread and answers their framed
 * requests through a script. Bytes from a client go through the frame reader to Answer, which
 * records the request and asks the script; the replies go back framed on the device channel. The
 * record is read from other threads too, so it is kept under a lock. A pipe watched by both wait
 * loops ends the thread, which the destructor joins before it closes the descriptors.
 */
#include "e2e/scripted_host.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "core/link/opcodes.h"
#include "core/sim/sim_frame_reader.h"

namespace dsptune::testing {
namespace {

constexpr int kHeartbeatMs = 1000;

// send() may take only part of the bytes, so the rest is offered again. MSG_NOSIGNAL turns a
// closed peer into a false return instead of SIGPIPE. An empty span succeeds without sending, as
// when the script gives no reply.
bool SendAll(int fd, std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t sent = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return false;
        bytes = bytes.subspan(size_t(sent));
    }
    return true;
}

// The address is big-endian in bytes 1 and 2: 0x01, 0x20 gives 288.
bool IsBlockRequest(const Bytes& request, uint8_t opcode, size_t address) {
    return request.size() >= 4 && request[0] == opcode && size_t(request[1] << 8 | request[2]) == address;
}

}  // namespace

std::vector<Bytes> Answered(const Bytes& request, SimulatedProcessor& processor) {
    return processor.Handle(request);
}

bool IsImageRead(const Bytes& request, size_t address) {
    return IsBlockRequest(request, op::kImageRead, address);
}

bool IsImageWrite(const Bytes& request, size_t address) {
    return IsBlockRequest(request, op::kImageWrite, address);
}

// If a step fails, port() stays 0 and no thread starts.
ScriptedHost::ScriptedHost(Script script) : script_(std::move(script)) {
    listen_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (listen_ < 0 || bind(listen_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listen_, 4) != 0 || pipe(wake_) != 0)
        return;
    // The bind asked for port 0, so the system's choice is read back here.
    socklen_t size = sizeof address;
    getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Run(); });
}

ScriptedHost::~ScriptedHost() {
    if (thread_.joinable()) {
        const uint8_t wake = 1;
        [[maybe_unused]] const ssize_t written = write(wake_[1], &wake, 1);
        thread_.join();
    }
    for (int fd : {listen_, wake_[0], wake_[1]})
        if (fd >= 0) close(fd);
}

std::vector<Bytes> ScriptedHost::Received() const {
    std::lock_guard guard(lock_);
    return received_;
}

void ScriptedHost::Run() {
    for (;;) {
        pollfd fds[2] = {{listen_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        if (poll(fds, 2, -1) < 0 && errno == EINTR) continue;
        // The wake byte is never read, so after ending Serve it is still there to end this loop.
        if (fds[1].revents != 0) return;
        const int fd = accept(listen_, nullptr, nullptr);
        if (fd < 0) continue;
        Serve(fd);
        close(fd);
    }
}

void ScriptedHost::Serve(int fd) {
    const int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    SimFrameReader reader;
    uint8_t buffer[512];
    for (;;) {
        pollfd fds[2] = {{fd, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        const int ready = poll(fds, 2, kHeartbeatMs);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0 || fds[1].revents != 0) return;
        if (ready == 0) {
            if (!SendAll(fd, {reinterpret_cast<const uint8_t*>(kHeartbeat), std::strlen(kHeartbeat)})) return;
            continue;
        }
        const ssize_t got = recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0) return;
        for (const Bytes& tcpPayload : reader.Feed(std::span(buffer, size_t(got)))) {
            if (tcpPayload.size() < 2 || tcpPayload[0] != kChannelDevice) continue;
            Bytes wire;
            for (const Bytes& reply : Answer(Bytes(tcpPayload.begin() + 1, tcpPayload.end()))) {
                const Bytes frame = MakeFrame(WithChannel(kChannelDevice, reply));
                wire.insert(wire.end(), frame.begin(), frame.end());
            }
            if (!SendAll(fd, wire)) return;
        }
    }
}

std::vector<Bytes> ScriptedHost::Answer(const Bytes& request) {
    int seen = 0;
    {
        // Counting before storing makes seen 0 for a first arrival and 2 for a third. The lock is
        // released before the script runs, so a script may call Received().
        std::lock_guard guard(lock_);
        for (const Bytes& earlier : received_) seen += earlier == request;
        received_.push_back(request);
    }
    return script_(request, seen, processor);
}

}  // namespace dsptune::testing
