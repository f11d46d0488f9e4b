#include "core/link/tcp_connect.h"

#include <algorithm>
#include <memory>

#include "core/link/trace.h"

namespace dsptune {
namespace {

using Clock = std::chrono::steady_clock;

// One address: a connect waited for until deadline.
Result<SocketHandle> ConnectOne(const addrinfo& address, Clock::time_point deadline) {
    const SocketHandle fd = OpenStreamSocket(address.ai_family);
    if (fd == kInvalidSocket) {
        const int error = LastSocketError();
        Trace("Socket() error:%d", error);
        return LinkFailure{LinkError::kNoSocket, error};
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    const int error = ConnectSocket(fd, address.ai_addr, socklen_t(address.ai_addrlen),
                                    std::max(left, std::chrono::milliseconds(0)));
    if (error == 0) return fd;
    CloseSocket(fd);
    return LinkFailure{error == kSocketTimedOut ? LinkError::kConnectTimedOut : LinkError::kConnectFailed,
                       error};
}

}  // namespace

Result<SocketHandle> ConnectTcpSocket(const std::string& host, uint16_t port,
                                      std::chrono::milliseconds timeout) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    const std::string service = std::to_string(port);
    // An address written as digits is taken as it stands; only a name goes to the name service, and
    // only to the address families this machine is configured for.
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (ResolveAddress(host.c_str(), service.c_str(), hints, &found) != 0) {
        hints.ai_flags = AI_ADDRCONFIG | AI_NUMERICSERV;
        if (const int code = ResolveAddress(host.c_str(), service.c_str(), hints, &found); code != 0)
            return LinkFailure{LinkError::kUnknownHost, code};
    }
    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> addresses(found, freeaddrinfo);

    const Clock::time_point deadline = Clock::now() + timeout;
    LinkFailure last{LinkError::kConnectFailed, kSocketRefused};
    for (const addrinfo* address = found; address; address = address->ai_next) {
        const Result<SocketHandle> connected = ConnectOne(*address, deadline);
        if (connected) return connected;
        last = connected.failure();
        if (last.error == LinkError::kConnectTimedOut) break;  // the time is spent
    }
    return last;
}

}  // namespace dsptune
