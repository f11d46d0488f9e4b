#pragma once
// The TCP transport: a stream client to the processor's host. Three threads serve a connection:
// RecvThreadProc receives and parses frames (echoing every heartbeat, posting 1007 on the busy marker),
// NetWriteThreadProc drains SendQueue one frame per reply, and NetTimeoutThreadProc closes a silent
// link and posts 1003.
#include <cstdint>
#include <string>

#include "core/link/silence_watch.h"

namespace dsptune {

inline constexpr uint16_t kDefaultTcpPort = 30303;

struct TcpHost {
    std::string address;  // dotted IPv4
    uint16_t port = kDefaultTcpPort;
};

// The host settings the next connect aims at.
void SetTcpHost(TcpHost host);
TcpHost StoredTcpHost();

// Connects to the stored host (a previous connection is closed first). Returns 1 on success, 0 when no
// socket could be created, otherwise the system error code of the failed connect.
int ConnectTcp();
// Stores the host, then connects to it.
int ConnectTcp(const std::string& address, uint16_t port);

// Ends the connection (a no-op unless Connected); with notifyDevice the opcode-138 frame goes out on
// the socket first, ahead of anything queued. Joins the connection's threads unless called on one.
void CloseTcp(bool notifyDevice);

}  // namespace dsptune
