#pragma once
// The client side of a TCP connection to a processor: the host is a name, an IPv4 or an IPv6 address,
// resolved with getaddrinfo; each address is tried in turn, all within one connect time-out, so an
// unreachable host costs that time and no more.
#include <chrono>
#include <cstdint>
#include <string>

#include "core/link/transport.h"
#include "core/platform/socket.h"

namespace dsptune {

inline constexpr std::chrono::seconds kTcpConnectTimeout{5};

// A connected, blocking stream socket; or kUnknownHost (systemError the resolver's EAI code),
// kNoSocket, kConnectTimedOut or kConnectFailed (systemError the system's code for the last address
// tried).
Result<SocketHandle> ConnectTcpSocket(const std::string& host, uint16_t port,
                                      std::chrono::milliseconds timeout = kTcpConnectTimeout);

}  // namespace dsptune
