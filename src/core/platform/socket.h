#pragma once
// The stream-socket primitives the link, the simulator and their tests are built on, the same on every
// system: open, close, shut down, send and receive, name resolution, waiting for readiness, a connect
// with a time-out and the system's error code. This header also brings in the system's socket
// declarations (sockaddr_in, inet_pton, htons, ...), which are the same on both systems.
// Error codes are the system's own (errno, or the Winsock code on Windows), so that
// std::system_category() words them.
#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <cerrno>
#endif

#include <chrono>
#include <cstdint>
#include <span>
#include <string>

namespace dsptune {

#ifdef _WIN32
using SocketHandle = SOCKET;
inline constexpr SocketHandle kInvalidSocket = INVALID_SOCKET;
inline constexpr int kSocketAddressInUse = WSAEADDRINUSE;
inline constexpr int kSocketTimedOut = WSAETIMEDOUT;
inline constexpr int kSocketRefused = WSAECONNREFUSED;
#else
using SocketHandle = int;
inline constexpr SocketHandle kInvalidSocket = -1;
inline constexpr int kSocketAddressInUse = EADDRINUSE;
inline constexpr int kSocketTimedOut = ETIMEDOUT;
inline constexpr int kSocketRefused = ECONNREFUSED;
#endif

// A new TCP stream socket of family (AF_INET, AF_INET6), or kInvalidSocket (see LastSocketError).
// The socket library is made ready on first use, once per process.
SocketHandle OpenStreamSocket(int family = AF_INET);
void CloseSocket(SocketHandle socket);

// getaddrinfo with the socket library made ready; 0 or the resolver's error code (an EAI_ code, on
// Windows a Winsock code). The list is released with freeaddrinfo.
int ResolveAddress(const char* host, const char* service, const addrinfo& hints, addrinfo** found);
// The resolver's words for its error code.
std::string ResolveErrorText(int code);

enum class ShutdownWhat { kSending, kBoth };
// kBoth also ends a receive waiting on the socket on another thread.
void ShutdownSocket(SocketHandle socket, ShutdownWhat what);

// The bytes sent (never raising a broken-pipe signal) or -1.
int SendOnSocket(SocketHandle socket, std::span<const uint8_t> bytes);
// The bytes received, 0 at the end of the stream, or -1.
int ReceiveOnSocket(SocketHandle socket, std::span<uint8_t> buffer);

// The error code of the last socket call on this thread.
int LastSocketError();
// True when the error only says the call was interrupted and may be repeated.
bool IsInterrupted(int error);

// TCP_NODELAY: small frames go out at once.
bool SetNoDelay(SocketHandle socket);
// Prepares a server socket before bind: on POSIX systems its port may be bound again at once after a
// restart (SO_REUSEADDR); on Windows no other socket may bind it while it listens.
bool PrepareListener(SocketHandle socket);

// One socket to wait for: readable (data, end of stream or an error) or, with writable, ready to
// send. ready is set by WaitForSockets.
struct SocketWait {
    SocketHandle socket = kInvalidSocket;
    bool writable = false;
    bool ready = false;
};

// Waits until one of the sockets is ready or timeout passed (negative: no limit). Returns how many
// are ready, 0 after the time-out, -1 on failure (LastSocketError).
int WaitForSockets(std::span<SocketWait> sockets, std::chrono::milliseconds timeout);

// Connects socket to address within timeout; the socket is blocking again afterwards. Returns 0 or the
// error code (the system's "timed out" code when the time-out passed).
int ConnectSocket(SocketHandle socket, const sockaddr* address, socklen_t size,
                  std::chrono::milliseconds timeout);

// Wakes a thread in WaitForSockets from another thread: a pipe, or where only sockets can be waited
// for, a UDP socket on the loopback interface that sends to itself.
class SocketWakeup {
  public:
    SocketWakeup() = default;
    ~SocketWakeup() { Close(); }
    SocketWakeup(const SocketWakeup&) = delete;
    SocketWakeup& operator=(const SocketWakeup&) = delete;

    // 0 or the error code.
    int Open();
    void Close();
    void Wake();
    // What to wait for; readable once woken.
    SocketHandle waitable() const { return receiver_; }

  private:
    SocketHandle receiver_ = kInvalidSocket;
    SocketHandle sender_ = kInvalidSocket;
};

}  // namespace dsptune
