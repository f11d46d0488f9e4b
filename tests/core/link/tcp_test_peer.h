#pragma once
// The host side of a test connection on 127.0.0.1: a listening socket on an ephemeral port that
// accepts one client, sends scripted bytes and reads what the client puts on the wire.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string_view>
#include <thread>

#include "core/link/codec.h"

namespace dsptune::testing {

// Reads give up after this long, so a missing byte fails the test instead of hanging it.
inline constexpr std::chrono::seconds kPeerPatience{5};

class TcpTestPeer {
  public:
    TcpTestPeer() {
        listen_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listen_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listen_, 1);
        socklen_t size = sizeof address;
        getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
    }
    ~TcpTestPeer() {
        if (client_ >= 0) close(client_);
        close(listen_);
    }

    uint16_t port() const { return port_; }

    // The client connected already: its connection waits in the backlog.
    void Accept() {
        client_ = accept(listen_, nullptr, nullptr);
        ASSERT_GE(client_, 0);
        timeval patience{kPeerPatience.count(), 0};
        setsockopt(client_, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    }

    void Send(std::span<const uint8_t> bytes) {
        ASSERT_EQ(send(client_, bytes.data(), bytes.size(), 0), ssize_t(bytes.size()));
    }
    void Send(std::string_view text) { Send({reinterpret_cast<const uint8_t*>(text.data()), text.size()}); }

    // Exactly n bytes, or fewer when the client closed or stayed silent too long.
    Bytes Read(size_t n) {
        Bytes out(n);
        size_t got = 0;
        while (got < n) {
            const ssize_t r = recv(client_, out.data() + got, n - got, 0);
            if (r <= 0) break;
            got += size_t(r);
        }
        out.resize(got);
        return out;
    }
    // What the client has put on the wire and was not read yet, without waiting for more.
    Bytes ReadAvailable() {
        Bytes out(4096);
        const ssize_t r = recv(client_, out.data(), out.size(), MSG_DONTWAIT);
        out.resize(r > 0 ? size_t(r) : 0);
        return out;
    }
    Bytes ReadFrame() {
        Bytes frame = Read(2);
        if (frame.size() < 2) return frame;
        const Bytes rest = Read(size_t(frame[1]));
        frame.insert(frame.end(), rest.begin(), rest.end());
        return frame;
    }
    // Ends the line from the host's side.
    void Close() {
        close(client_);
        client_ = -1;
    }
    // True when the client closed its end (the next read finds end of stream).
    bool ClientClosed() {
        uint8_t byte;
        return recv(client_, &byte, 1, 0) == 0;
    }

  private:
    int listen_ = -1;
    int client_ = -1;
    uint16_t port_ = 0;
};

// Waits for a condition another thread makes true; false when it did not come within the patience.
inline bool Eventually(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + kPeerPatience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// The frame of a device payload: 0x55, L, 0x81, payload, checksum.
inline Bytes DeviceFrame(std::initializer_list<uint8_t> payload) {
    return MakeFrame(WithChannel(kChannelDevice, Bytes(payload)));
}

}  // namespace dsptune::testing
