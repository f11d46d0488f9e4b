#pragma once
// A TCP relay on loopback between a client and a processor host that breaks the conversation in one
// chosen way: the connection dropped, a stall, garbage, a reply duplicated, reordered or dropped, a
// byte flipped in a request or a reply, or every reply byte trickled. Frames are counted as the frame
// scanner finds them; heartbeats pass unchanged and are not counted. One client at a time.
#include <chrono>
#include <functional>
#include <mutex>
#include <span>
#include <thread>

#include "core/link/codec.h"

namespace dsptune::testing {

enum class Fault {
    kNone,
    kDropConnection,    // after `frame` replies, both sockets are closed
    kStall,             // after `frame` replies, nothing is relayed for `stall`
    kGarbage,           // after `frame` replies, bytes without 0x55 are sent to the client
    kGarbageWithStart,  // the same with 0x55 and lengths among them
    kDuplicateReply,    // reply number `frame` (from 0) is sent twice
    kReorderReplies,    // replies `frame` and `frame` + 1 are sent in swapped order
    kDropReply,         // reply number `frame` is not sent
    kFlipRequestByte,   // the opcode byte of request number `frame` is flipped (its checksum then fails)
    kFlipReplyByte,     // the opcode byte of reply number `frame` is flipped (its checksum then fails)
    kTrickle,           // every byte to the client alone, 10 ms apart
};

struct FaultPlan {
    Fault fault = Fault::kNone;
    int frame = 0;
    std::chrono::milliseconds stall{0};
};

class FaultProxy {
  public:
    enum class Direction { kToHost, kToClient };
    // Sees every byte relayed, after the fault, on the relay's thread.
    using Tap = std::function<void(Direction, std::span<const uint8_t>)>;

    FaultProxy(uint16_t hostPort, FaultPlan plan, Tap tap = {});
    ~FaultProxy();
    FaultProxy(const FaultProxy&) = delete;
    FaultProxy& operator=(const FaultProxy&) = delete;

    uint16_t port() const { return port_; }

  private:
    void Run();
    void Relay(int client, int host);

    uint16_t hostPort_;
    FaultPlan plan_;
    Tap tap_;
    int listen_ = -1;
    int wake_[2] = {-1, -1};
    uint16_t port_ = 0;
    std::thread thread_;
};

}  // namespace dsptune::testing
