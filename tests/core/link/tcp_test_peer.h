#pragma once
// The host side of a test connection on 127.0.0.1: a listening socket on an ephemeral port that
// accepts one client, sends scripted bytes and reads what the client puts on the wire.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string_view>
#include <thread>

#include "core/link/codec.h"
#include "core/platform/socket.h"

namespace dsptune::testing {

// Reads give up after this long, so a missing byte fails the test instead of hanging it.
inline constexpr std::chrono::seconds kPeerPatience{5};

class TcpTestPeer {
  public:
    TcpTestPeer() {
        listen_ = OpenStreamSocket();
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
        CloseSocket(client_);
        CloseSocket(listen_);
    }

    uint16_t port() const { return port_; }

    // The client connected already: its connection waits in the backlog (given up on after
    // kPeerPatience, so a connection that never arrives fails the test instead of hanging it).
    void Accept() {
        SocketWait wait{listen_};
        ASSERT_GT(WaitForSockets({&wait, 1}, kPeerPatience), 0) << "no client connected";
        client_ = accept(listen_, nullptr, nullptr);
        ASSERT_NE(client_, kInvalidSocket);
    }

    void Send(std::span<const uint8_t> bytes) { ASSERT_EQ(SendOnSocket(client_, bytes), int(bytes.size())); }
    void Send(std::string_view text) { Send({reinterpret_cast<const uint8_t*>(text.data()), text.size()}); }

    // Exactly n bytes, or fewer when the client closed or stayed silent too long.
    Bytes Read(size_t n) {
        Bytes out(n);
        size_t got = 0;
        while (got < n) {
            SocketWait wait{client_};
            if (WaitForSockets({&wait, 1}, kPeerPatience) <= 0) break;
            const int r = ReceiveOnSocket(client_, std::span(out).subspan(got));
            if (r <= 0) break;
            got += size_t(r);
        }
        out.resize(got);
        return out;
    }
    // What the client has put on the wire and was not read yet, without waiting for more.
    Bytes ReadAvailable() {
        Bytes out(4096);
        SocketWait wait{client_};
        const int r =
            WaitForSockets({&wait, 1}, std::chrono::milliseconds(0)) > 0 ? ReceiveOnSocket(client_, out) : 0;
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
        CloseSocket(client_);
        client_ = kInvalidSocket;
    }
    // True when the client closed its end (the next read finds end of stream).
    bool ClientClosed() {
        uint8_t byte;
        SocketWait wait{client_};
        return WaitForSockets({&wait, 1}, kPeerPatience) > 0 && ReceiveOnSocket(client_, {&byte, 1}) == 0;
    }

  private:
    SocketHandle listen_ = kInvalidSocket;
    SocketHandle client_ = kInvalidSocket;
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
