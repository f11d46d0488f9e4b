#pragma once
// The TCP transport: a stream client to the processor's host. Three threads serve a connection:
// RecvThreadProc receives and parses frames (echoing every heartbeat, reporting the busy marker),
// NetWriteThreadProc drains SendQueue one frame per reply, and NetTimeoutThreadProc closes a silent
// link and reports the host timeout.
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "core/link/link_state.h"
#include "core/link/silence_watch.h"
#include "core/link/transport.h"

namespace dsptune {

inline constexpr uint16_t kDefaultTcpPort = 30303;

struct TcpHost {
    std::string address;  // a host name, an IPv4 or an IPv6 address
    uint16_t port = kDefaultTcpPort;
};

// The connected socket as the send path sees it.
class StreamWriter {
  public:
    virtual ~StreamWriter() = default;
    // Returns the socket send result (bytes sent, or a negative value on failure).
    virtual int SendRaw(std::span<const uint8_t> bytes) = 0;
};

class TcpTransport : public Transport {
  public:
    // Both must outlive the transport.
    TcpTransport(LinkState& link, TransportListener& listener);
    // Closes without notice, and waits for a receiver that a close gave up on.
    ~TcpTransport() override;
    TcpTransport(const TcpTransport&) = delete;
    TcpTransport& operator=(const TcpTransport&) = delete;

    // The host the next Open aims at.
    void SetHost(TcpHost host);
    TcpHost host() const;

    // Connects to the stored host (a previous connection is closed first); fails as ConnectTcpSocket
    // does (core/link/tcp_connect.h).
    Result<void> Open() override;
    Result<size_t> Send(Channel channel, std::span<const uint8_t> payload, SendMode mode) override;
    bool WaitUntilSent(std::chrono::milliseconds timeout) override;
    // With notifyDevice the opcode-138 frame goes out on the socket first, ahead of anything queued.
    // Joins the connection's threads unless called on one of them.
    void Close(bool notifyDevice) override;

    // Sends the frames through writer as through a connected socket: a test's capture. nullptr
    // detaches it.
    void AttachWriter(StreamWriter* writer);

    // One connected socket with its threads (defined in the source file).
    class Connection;

  private:
    friend class Connection;

    // Frames and sends at once under the link lock.
    Result<size_t> SendNow(std::span<const uint8_t> tcpPayload);
    // Waits for the previous reply (2000 ms at most), then sends.
    Result<size_t> SendSync(std::span<const uint8_t> tcpPayload);
    void ReleaseConnection();
    void ClearConnectionState();

    LinkState& link_;
    TransportListener& listener_;
    std::atomic<StreamWriter*> writer_{nullptr};
    mutable std::mutex hostLock_;
    TcpHost host_;
    std::mutex lifecycle_;  // connect and close from outside the link threads
    std::shared_ptr<Connection> connection_;
    std::vector<std::shared_ptr<Connection>> abandoned_;  // receivers a close gave up on
};

}  // namespace dsptune
