#pragma once
// The simulated processor as a network host: a TCP server that answers framed payloads on channel
// 0x81, acknowledges plug-controller frames on channel 0x80, sends the heartbeat "$HB$" on an idle
// line (the client's echoes are skipped) and serves one client at a time; a second client gets the
// busy marker "ISCONNECTED" and is closed. POSIX sockets.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <thread>

#include "core/dsp/expected.h"
#include "core/platform/socket.h"
#include "core/sim/simulated_processor.h"

namespace dsptune {

// Why the server could not start.
struct ServerStartFailure {
    enum class Kind {
        kBadAddress,    // the bind address is no dotted IPv4 address
        kNoPipe,        // the wake-up channel could not be made (systemError)
        kCannotListen,  // the socket could not be made, bound or put to listen (systemError)
    };
    Kind kind;
    int systemError = 0;
};

class SimTcpServer {
  public:
    using LogSink = std::function<void(const std::string&)>;

    // The processor must outlive the server. Port 0 lets the system pick a free port. Connection
    // lines ("accepted 127.0.0.1:40000", "closed ...", "busy ...") go to log, or to Trace when empty.
    SimTcpServer(SimulatedProcessor& processor, std::string bindAddress = "127.0.0.1", uint16_t port = 0,
                 LogSink log = {});
    ~SimTcpServer();
    SimTcpServer(const SimTcpServer&) = delete;
    SimTcpServer& operator=(const SimTcpServer&) = delete;

    // Binds, listens and starts serving; a server that serves already succeeds at once.
    Expected<void, ServerStartFailure> Start();
    // Closes the client and the listening socket and joins the threads; safe to call twice.
    void Stop();
    // The bound port once Start succeeded (the chosen one for port 0), else 0.
    uint16_t port() const { return boundPort_; }
    // Whether a client is being served: false again once a client's last frame was handled and its
    // connection closed.
    bool serving() const { return clientActive_; }

  private:
    void AcceptLoop();
    void Serve(SocketHandle fd, std::string peer);
    void Refuse(SocketHandle fd, const std::string& peer);
    void HandlePayload(SocketHandle fd, std::span<const uint8_t> tcpPayload, bool& drop);
    // Writes all bytes to the client under the write lock; false when the socket failed.
    bool SendToClient(SocketHandle fd, std::span<const uint8_t> bytes);
    void SendUnsolicited(const Bytes& payload);
    void Log(const std::string& line);

    SimulatedProcessor& processor_;
    std::string bindAddress_;
    uint16_t requestedPort_;
    uint16_t boundPort_ = 0;
    LogSink log_;

    SocketHandle listenFd_ = kInvalidSocket;
    SocketWakeup wake_;  // made readable by Stop to wake every wait
    std::atomic<bool> stopping_{false};
    std::thread acceptThread_;
    std::thread clientThread_;
    std::atomic<bool> clientActive_{false};

    std::mutex writeLock_;  // one frame at a time on the client socket; guards clientFd_, lastSend_
    SocketHandle clientFd_ = kInvalidSocket;
    std::chrono::steady_clock::time_point lastSend_;
};

}  // namespace dsptune
