#include "core/link/tcp_connect.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <optional>

#include "core/link/trace.h"

namespace dsptune {
namespace {

using Clock = std::chrono::steady_clock;

// One address: a non-blocking connect waited for until deadline; the socket is made blocking again.
Result<int> ConnectOne(const addrinfo& address, Clock::time_point deadline) {
    const int fd = socket(address.ai_family, address.ai_socktype | SOCK_CLOEXEC, address.ai_protocol);
    if (fd < 0) {
        Trace("Socket() error:%d", errno);
        return LinkFailure{LinkError::kNoSocket, errno};
    }
    const int flags = fcntl(fd, F_GETFL);
    fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    std::optional<LinkFailure> failure;
    if (connect(fd, address.ai_addr, address.ai_addrlen) != 0) {
        if (errno != EINPROGRESS) {
            failure = LinkFailure{LinkError::kConnectFailed, errno};
        } else {
            pollfd waiting{fd, POLLOUT, 0};
            int ready = 0;
            do {
                const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
                ready = poll(&waiting, 1, int(std::max<long long>(left.count(), 0)));
            } while (ready < 0 && errno == EINTR);
            int error = 0;
            socklen_t size = sizeof error;
            if (ready == 0)
                failure = LinkFailure{LinkError::kConnectTimedOut, ETIMEDOUT};
            else if (ready < 0)
                failure = LinkFailure{LinkError::kConnectFailed, errno};
            else if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0)
                failure = LinkFailure{LinkError::kConnectFailed, error ? error : errno};
        }
    }
    if (failure) {
        close(fd);
        return *failure;
    }
    fcntl(fd, F_SETFL, flags);
    return fd;
}

}  // namespace

Result<int> ConnectTcpSocket(const std::string& host, uint16_t port, std::chrono::milliseconds timeout) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_ADDRCONFIG | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (const int code = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found); code != 0)
        return LinkFailure{LinkError::kUnknownHost, code};
    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> addresses(found, freeaddrinfo);

    const Clock::time_point deadline = Clock::now() + timeout;
    LinkFailure last{LinkError::kConnectFailed, ECONNREFUSED};
    for (const addrinfo* address = found; address; address = address->ai_next) {
        const Result<int> connected = ConnectOne(*address, deadline);
        if (connected) return connected;
        last = connected.failure();
        if (last.error == LinkError::kConnectTimedOut) break;  // the time is spent
    }
    return last;
}

}  // namespace dsptune
