#include <mutex>
#include <set>
#include <system_error>
#include <vector>

#include "core/platform/socket.h"

namespace dsptune {
namespace {

// Winsock is started once per process, before the first socket, and left running until the end.
void StartWinsock() {
    static std::once_flag started;
    std::call_once(started, [] {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
    });
}

// A wait in recv is not ended by shutting the socket down, and cancelling it can come too early,
// before the receive waits. So a receive waits in short slices and looks, between them, whether its
// socket was shut down since: those sockets are named here from the shutdown until they are closed.
constexpr std::chrono::milliseconds kReceiveSlice{100};
std::mutex shutLock;
std::set<SocketHandle> shutDown;

bool WasShutDown(SocketHandle socket) {
    std::lock_guard guard(shutLock);
    return shutDown.contains(socket);
}

}  // namespace

SocketHandle OpenStreamSocket(int family) {
    StartWinsock();
    return ::socket(family, SOCK_STREAM, IPPROTO_TCP);
}

void CloseSocket(SocketHandle socket) {
    if (socket == kInvalidSocket) return;
    {
        std::lock_guard guard(shutLock);
        shutDown.erase(socket);
    }
    ::closesocket(socket);
}

int ResolveAddress(const char* host, const char* service, const addrinfo& hints, addrinfo** found) {
    StartWinsock();
    return ::getaddrinfo(host, service, &hints, found);
}

// Winsock's resolver codes are system error codes.
std::string ResolveErrorText(int code) {
    return std::system_category().message(code);
}

void ShutdownSocket(SocketHandle socket, ShutdownWhat what) {
    if (what == ShutdownWhat::kBoth) {
        std::lock_guard guard(shutLock);
        shutDown.insert(socket);
    }
    ::shutdown(socket, what == ShutdownWhat::kBoth ? SD_BOTH : SD_SEND);
}

int SendOnSocket(SocketHandle socket, std::span<const uint8_t> bytes) {
    return ::send(socket, reinterpret_cast<const char*>(bytes.data()), int(bytes.size()), 0);
}

int ReceiveOnSocket(SocketHandle socket, std::span<uint8_t> buffer) {
    for (;;) {
        if (WasShutDown(socket)) {
            ::WSASetLastError(WSAESHUTDOWN);
            return -1;
        }
        WSAPOLLFD polled{socket, POLLRDNORM, 0};
        const int ready = ::WSAPoll(&polled, 1, int(kReceiveSlice.count()));
        if (ready < 0) return -1;
        if (ready > 0) return ::recv(socket, reinterpret_cast<char*>(buffer.data()), int(buffer.size()), 0);
    }
}

int LastSocketError() {
    return ::WSAGetLastError();
}

bool IsInterrupted(int error) {
    return error == WSAEINTR;
}

namespace {

bool SetNonBlocking(SocketHandle socket, bool nonBlocking) {
    u_long mode = nonBlocking ? 1 : 0;
    return ::ioctlsocket(socket, FIONBIO, &mode) == 0;
}

}  // namespace

bool SetNoDelay(SocketHandle socket) {
    const BOOL on = TRUE;
    return ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on), sizeof on) == 0;
}

// SO_REUSEADDR on Windows would let another socket bind the port while this one listens; the listener
// claims it exclusively instead.
bool PrepareListener(SocketHandle socket) {
    const BOOL on = TRUE;
    return ::setsockopt(socket, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&on),
                        sizeof on) == 0;
}

int WaitForSockets(std::span<SocketWait> sockets, std::chrono::milliseconds timeout) {
    std::vector<WSAPOLLFD> polled;
    for (const SocketWait& wait : sockets)
        polled.push_back({wait.socket, short(wait.writable ? POLLWRNORM : POLLRDNORM), 0});
    const int ready =
        ::WSAPoll(polled.data(), ULONG(polled.size()), timeout.count() < 0 ? -1 : int(timeout.count()));
    for (size_t i = 0; i < sockets.size(); ++i) sockets[i].ready = ready > 0 && polled[i].revents != 0;
    return ready;
}

// Waits with select: WSAPoll does not report a refused connect on every Windows release.
int ConnectSocket(SocketHandle socket, const sockaddr* address, socklen_t size,
                  std::chrono::milliseconds timeout) {
    if (!SetNonBlocking(socket, true)) return ::WSAGetLastError();
    int error = ::connect(socket, address, size) == 0 ? 0 : ::WSAGetLastError();
    if (error == WSAEWOULDBLOCK) {
        fd_set writable, failed;
        FD_ZERO(&writable);
        FD_ZERO(&failed);
        FD_SET(socket, &writable);
        FD_SET(socket, &failed);
        const long ms = long(timeout.count());
        timeval limit{ms / 1000, (ms % 1000) * 1000};
        const int ready = ::select(0, nullptr, &writable, &failed, timeout.count() < 0 ? nullptr : &limit);
        int length = sizeof error;
        if (ready < 0)
            error = ::WSAGetLastError();
        else if (ready == 0)
            error = WSAETIMEDOUT;
        else if (::getsockopt(socket, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &length) != 0)
            error = ::WSAGetLastError();
    }
    if (!SetNonBlocking(socket, false) && error == 0) error = ::WSAGetLastError();
    return error;
}

int SocketWakeup::Open() {
    StartWinsock();
    receiver_ = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int size = sizeof address;
    if (receiver_ == kInvalidSocket || ::bind(receiver_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::getsockname(receiver_, reinterpret_cast<sockaddr*>(&address), &size) != 0 ||
        ::connect(receiver_, reinterpret_cast<sockaddr*>(&address), size) != 0) {
        const int error = ::WSAGetLastError();
        Close();
        return error;
    }
    sender_ = receiver_;
    return 0;
}

void SocketWakeup::Close() {
    CloseSocket(receiver_);
    receiver_ = sender_ = kInvalidSocket;
}

void SocketWakeup::Wake() {
    const char byte = 1;
    ::send(sender_, &byte, 1, 0);
}

}  // namespace dsptune
