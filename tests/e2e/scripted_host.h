#pragma once
// A processor host on loopback TCP whose answers the test scripts: every request reaches a simulated
// processor through the script, which may send the processor's replies as they are, cut, re-addressed,
// repeated, joined by messages nobody asked for, or nothing at all. It serves one client after the
// other and keeps an idle line alive with the heartbeat, as the real host does.
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "core/link/codec.h"
#include "core/sim/simulated_processor.h"

namespace dsptune::testing {

class ScriptedHost {
  public:
    // The replies (opcode first) to request (opcode first); seen counts the earlier arrivals of the
    // same request. processor.Handle(request) gives the processor's own replies.
    using Script =
        std::function<std::vector<Bytes>(const Bytes& request, int seen, SimulatedProcessor& processor)>;

    explicit ScriptedHost(Script script);
    ~ScriptedHost();
    ScriptedHost(const ScriptedHost&) = delete;
    ScriptedHost& operator=(const ScriptedHost&) = delete;

    uint16_t port() const { return port_; }
    // Every request received, in order, without its channel byte.
    std::vector<Bytes> Received() const;

    SimulatedProcessor processor;

  private:
    void Run();
    void Serve(int fd);
    // The replies to one request, after the script.
    std::vector<Bytes> Answer(const Bytes& request);

    Script script_;
    int listen_ = -1;
    int wake_[2] = {-1, -1};
    uint16_t port_ = 0;
    mutable std::mutex lock_;
    std::vector<Bytes> received_;
    std::thread thread_;
};

// Script pieces. The processor's replies unchanged.
std::vector<Bytes> Answered(const Bytes& request, SimulatedProcessor& processor);
// True for an image read (opcode 48) of the chunk at address.
bool IsImageRead(const Bytes& request, size_t address);
// True for an image write (opcode 49) of the block at address.
bool IsImageWrite(const Bytes& request, size_t address);

}  // namespace dsptune::testing
