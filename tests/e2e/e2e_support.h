#pragma once
// Shared pieces of the end-to-end tests: the simulated processor reached over a real transport (the
// in-process HID device or loopback TCP to an in-process server), dsptune-sim run as a process, and
// the message sequences of the full read and the full write.
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/link/codec.h"
#include "core/sim/sim_tcp_server.h"
#include "core/sim/simulated_hid_backend.h"
#include "core/sim/simulated_processor.h"
#include "core/state/device_state.h"
#include "support/captured_link.h"

namespace dsptune::testing {

// Bounds every wait for something the other side does, so a fault fails the test instead of hanging it.
inline constexpr std::chrono::seconds kPatience{5};

// Polls until done() holds or kPatience has passed; returns done().
bool Eventually(const std::function<bool()>& done);

// The factory image with every EQ-block byte and every DSP word changed, so that a transfer that
// drops or misplaces a chunk shows. The input-source word keeps its factory value, which the model
// rule applied to loaded files accepts.
Image DistinctImage();

// Puts an image into the processor as its own state, without going over a link.
void GiveProcessorImage(SimulatedProcessor& processor, const Image& image);

// The payloads of a full read: identity, mode slot, the 63 image requests, machine settings, remote.
std::vector<Bytes> FullReadRequests();
// The payloads of a full write of image: 63 opcode-49 blocks, then opcode 50.
std::vector<Bytes> FullWriteRequests(const Image& image);
// The four identity requests of one round.
std::vector<Bytes> IdentityRequests();

// Joins lists of payloads.
std::vector<Bytes> Concat(std::initializer_list<std::vector<Bytes>> parts);

// With DSPTUNE_WIRE_LOG=DIR in the environment, every payload the processor receives while the log
// lives is written to DIR/<suite>.<test>.txt, one line of hex bytes per payload: a record of the wire
// to compare between two builds. Without the variable it records nothing.
class WireLog {
  public:
    explicit WireLog(SimulatedProcessor& processor);
    ~WireLog();
    WireLog(const WireLog&) = delete;
    WireLog& operator=(const WireLog&) = delete;

  private:
    SimulatedProcessor& processor_;
    std::string path_;
    std::mutex lock_;
    std::vector<std::string> lines_;
};

enum class Transport { kUsb, kTcp };
std::string TransportName(Transport transport);

// A fresh session with a recording owner, and the simulated processor on the chosen
// transport. The processor records every payload it receives: over USB that is the 60 bytes behind the
// report id, over TCP the payload without its channel byte (OnWire gives the expected form).
class EndToEndFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Connects the link to the processor; false when the transport did not come up.
    bool Connect(Transport transport);
    void Disconnect(bool notifyDevice);

    Bytes OnWire(Bytes payload) const;
    std::vector<Bytes> OnWire(std::vector<Bytes> payloads) const;
    // What the processor received once it holds at least count payloads (or kPatience has passed).
    std::vector<Bytes> ReceivedAtLeast(size_t count) const;
    bool Posted(int message, intptr_t wParam) const;

    SimulatedProcessor processor;
    WireLog wireLog{processor};
    RecordedEvents events;
    Transport transport = Transport::kUsb;
    std::unique_ptr<SimulatedHidBackend> hid;
    std::unique_ptr<SimTcpServer> server;
    Session session;  // goes before the processor's transports
};

// A socket bound to a loopback port the system picks. Listening, it takes connections in and never
// answers them; otherwise nothing listens on the port.
class LoopbackPort {
  public:
    explicit LoopbackPort(bool listening);
    ~LoopbackPort();
    LoopbackPort(const LoopbackPort&) = delete;
    LoopbackPort& operator=(const LoopbackPort&) = delete;

    int fd() const { return fd_; }
    uint16_t port() const { return port_; }

  private:
    int fd_ = -1;
    uint16_t port_ = 0;
};

// A client socket connected to a loopback port, or -1.
int ConnectToLoopback(uint16_t port);

// What a client of a busy host hears before the host closes the line, or the first bytes of the line
// of the client it serves (the heartbeat of an idle line); empty when nothing came within kPatience.
std::string FirstWords(int fd);

// dsptune-sim run as a child process on a port the system picks; stopped with SIGTERM on destruction.
class SimProcess {
  public:
    explicit SimProcess(const std::vector<std::string>& args = {});
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    // The port it listens on, 0 when it did not come up.
    uint16_t port() const { return port_; }
    pid_t pid() const { return pid_; }

  private:
    pid_t pid_ = -1;
    int output_ = -1;
    uint16_t port_ = 0;
};

}  // namespace dsptune::testing
