#pragma once
// The link benchmarks' host and bound: the simulated processor served on loopback, which tells when
// its client has gone (it serves one at a time), and a bare TCP client of it with no threads, no queue
// and no pacing but its own: connect, send a framed payload, read until so many reply frames came
// (heartbeats echoed), close.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <span>
#include <string>

#include "core/link/codec.h"
#include "core/link/frame_scanner.h"
#include "core/sim/sim_tcp_server.h"
#include "core/sim/simulated_processor.h"

namespace dsptune::bench {

class LoopbackHost {
  public:
    LoopbackHost() : started_(bool(server_.Start())) {}
    bool started() const { return started_; }
    uint16_t port() const { return server_.port(); }
    SimulatedProcessor& processor() { return processor_; }

    // Waits (up to 5 s) until the server has closed every client it accepted, so the next one is served.
    bool WaitIdle() {
        std::unique_lock guard(lock_);
        return changed_.wait_for(guard, std::chrono::seconds(5), [this] { return closed_ == accepted_; });
    }

  private:
    void Log(const std::string& line) {
        std::lock_guard guard(lock_);
        if (line.starts_with("accepted ")) ++accepted_;
        if (line.starts_with("closed ")) ++closed_;
        changed_.notify_all();
    }

    std::mutex lock_;
    std::condition_variable changed_;
    int accepted_ = 0, closed_ = 0;
    SimulatedProcessor processor_;
    SimTcpServer server_{processor_, "127.0.0.1", 0, [this](const std::string& line) { Log(line); }};
    const bool started_;
};

class RawTcpClient {
  public:
    explicit RawTcpClient(uint16_t port) : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        ok_ = fd_ >= 0 && connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawTcpClient() {
        if (fd_ >= 0) close(fd_);
    }
    RawTcpClient(const RawTcpClient&) = delete;
    RawTcpClient& operator=(const RawTcpClient&) = delete;

    // False once anything failed.
    bool ok() const { return ok_; }

    // The payload framed on the processor's channel.
    void Send(std::span<const uint8_t> payload) {
        const Bytes frame = MakeFrame(WithChannel(kChannelDevice, payload));
        ok_ = ok_ && send(fd_, frame.data(), frame.size(), MSG_NOSIGNAL) == ssize_t(frame.size());
    }

    // Reads until count more frames arrived.
    void AwaitFrames(size_t count) {
        size_t frames = 0;
        while (ok_ && frames < count) {
            std::array<uint8_t, 512> received;
            const ssize_t n = recv(fd_, received.data(), received.size(), 0);
            ok_ = n > 0;
            if (!ok_) break;
            scanner_.Feed({received.data(), size_t(n)}, [&](const ScannedItem& item) {
                if (item.kind == ScannedItem::Kind::kFrame) ++frames;
                if (item.kind == ScannedItem::Kind::kHeartbeat)
                    send(fd_, item.bytes.data(), item.bytes.size(), MSG_NOSIGNAL);
                return true;
            });
        }
    }

  private:
    const int fd_;
    bool ok_ = false;
    FrameScanner scanner_;
};

}  // namespace dsptune::bench
