#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "core/platform/socket.h"

namespace dsptune {

SocketHandle OpenStreamSocket(int family) {
    return ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
}

void CloseSocket(SocketHandle socket) {
    if (socket != kInvalidSocket) ::close(socket);
}

int ResolveAddress(const char* host, const char* service, const addrinfo& hints, addrinfo** found) {
    return ::getaddrinfo(host, service, &hints, found);
}

std::string ResolveErrorText(int code) {
    return ::gai_strerror(code);
}

void ShutdownSocket(SocketHandle socket, ShutdownWhat what) {
    ::shutdown(socket, what == ShutdownWhat::kBoth ? SHUT_RDWR : SHUT_WR);
}

int SendOnSocket(SocketHandle socket, std::span<const uint8_t> bytes) {
    return int(::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL));
}

int ReceiveOnSocket(SocketHandle socket, std::span<uint8_t> buffer) {
    return int(::recv(socket, buffer.data(), buffer.size(), 0));
}

int LastSocketError() {
    return errno;
}

bool IsInterrupted(int error) {
    return error == EINTR;
}

namespace {

bool SetNonBlocking(SocketHandle socket, bool nonBlocking) {
    const int flags = ::fcntl(socket, F_GETFL);
    return flags >= 0 &&
           ::fcntl(socket, F_SETFL, nonBlocking ? flags | O_NONBLOCK : flags & ~O_NONBLOCK) == 0;
}

}  // namespace

bool SetNoDelay(SocketHandle socket) {
    const int on = 1;
    return ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on) == 0;
}

bool PrepareListener(SocketHandle socket) {
    const int on = 1;
    return ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) == 0;
}

int WaitForSockets(std::span<SocketWait> sockets, std::chrono::milliseconds timeout) {
    std::vector<pollfd> polled;
    for (const SocketWait& wait : sockets)
        polled.push_back({wait.socket, short(wait.writable ? POLLOUT : POLLIN), 0});
    const int ready = ::poll(polled.data(), polled.size(), timeout.count() < 0 ? -1 : int(timeout.count()));
    for (size_t i = 0; i < sockets.size(); ++i) sockets[i].ready = ready > 0 && polled[i].revents != 0;
    return ready;
}

int ConnectSocket(SocketHandle socket, const sockaddr* address, socklen_t size,
                  std::chrono::milliseconds timeout) {
    if (!SetNonBlocking(socket, true)) return errno;
    int error = ::connect(socket, address, size) == 0 ? 0 : errno;
    if (error == EINPROGRESS) {
        SocketWait wait{socket, true};
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        int ready = 0;
        do {
            const auto left =
                std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            ready = WaitForSockets({&wait, 1}, std::max(left, std::chrono::milliseconds(0)));
        } while (ready < 0 && errno == EINTR);
        socklen_t length = sizeof error;
        if (ready < 0)
            error = errno;
        else if (ready == 0)
            error = ETIMEDOUT;
        else if (::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
            error = errno;
    }
    if (!SetNonBlocking(socket, false) && error == 0) error = errno;
    return error;
}

int SocketWakeup::Open() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return errno;
    receiver_ = ends[0];
    sender_ = ends[1];
    return 0;
}

void SocketWakeup::Close() {
    CloseSocket(receiver_);
    CloseSocket(sender_);
    receiver_ = sender_ = kInvalidSocket;
}

void SocketWakeup::Wake() {
    const uint8_t byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(sender_, &byte, 1);
}

}  // namespace dsptune
