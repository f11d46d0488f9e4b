// Cost of a full read (SynchronizeData) against the simulated processor, over loopback TCP to its
// server and over the in-process HID device, against its bound measured on the same connection: the
// number of messages of the full read times one raw request/reply round trip (the median of many
// opcode-7 exchanges). The procedure's closing 50 ms settle is a fixed part of it; the ratio is given
// with and without it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "core/link/codec.h"
#include "core/link/link_state.h"
#include "core/link/opcodes.h"
#include "core/link/senders.h"
#include "core/link/tcp_transport.h"
#include "core/link/usb_transport.h"
#include "core/sim/sim_tcp_server.h"
#include "core/sim/simulated_hid_backend.h"
#include "core/sim/simulated_processor.h"
#include "core/state/session.h"
#include "core/state/synchronize.h"

namespace {

using namespace dsptune;
using Clock = std::chrono::steady_clock;

// Identity (4), mode slot (1), image (63), machine settings (1), remote block (1).
constexpr int kFullReadMessages = 4 + 1 + 63 + 1 + 1;
constexpr std::chrono::milliseconds kSettle{50};
constexpr int kRoundTripsPerRead = 200;

enum class Transport { kUsb, kTcp };

// The simulated processor with the link connected to it; closed again on destruction.
class Connection {
  public:
    explicit Connection(Transport transport) {
        if (transport == Transport::kUsb) {
            hid_ = std::make_unique<SimulatedHidBackend>(processor_);
            session_.usb().SetHidBackend(hid_.get());
            connected_ = bool(session_.ConnectUsb());
            return;
        }
        server_ = std::make_unique<SimTcpServer>(processor_, "127.0.0.1", 0, [](const std::string&) {});
        session_.link.networkMode = true;
        connected_ = server_->Start() && bool(session_.ConnectTcp({"127.0.0.1", server_->port()}));
    }
    ~Connection() {
        session_.Close(false);
        server_.reset();
        session_.usb().SetHidBackend(nullptr);
        hid_.reset();
    }
    bool connected() const { return connected_; }
    Session& session() { return session_; }

  private:
    SimulatedProcessor processor_;
    std::unique_ptr<SimulatedHidBackend> hid_;
    std::unique_ptr<SimTcpServer> server_;
    bool connected_ = false;
    Session session_;  // closed before the processor's transports go
};

// Appends the durations of count raw round trips: one opcode-7 request written at once and its reply
// dispatched. False when a reply did not come.
bool SampleRoundTrips(Session& session, int count, std::vector<double>& samples) {
    const uint8_t request[] = {op::kGetSlot};
    session.link.replyEvent.Reset();
    for (int i = 0; i < count; ++i) {
        const Clock::time_point start = Clock::now();
        SendPayload(session.transport(), request, false);
        if (!session.link.replyEvent.Wait(kReplyWait)) return false;
        samples.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    session.link.replyEvent.Set();  // as it is after a reply: the next waiting send goes at once
    return true;
}

double Median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// Each full read follows its own round-trip samples on the same connection, so both see the same
// machine load; the bound uses the median of all samples.
void BM_FullRead(benchmark::State& state, Transport transport) {
    Connection connection(transport);
    if (!connection.connected()) {
        state.SkipWithError("no connection to the simulated processor");
        return;
    }
    std::vector<double> roundTrips;
    double total = 0;
    for (auto _ : state) {
        if (!SampleRoundTrips(connection.session(), kRoundTripsPerRead, roundTrips)) {
            state.SkipWithError("a raw request was not answered");
            return;
        }
        const Clock::time_point start = Clock::now();
        const bool done = SynchronizeData(connection.session()).ok();
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(elapsed);
        total += elapsed;
        if (!done) {
            state.SkipWithError("the full read stopped early");
            return;
        }
    }
    const double perRead = total / double(state.iterations());
    const double roundTrip = Median(roundTrips);
    const double bound = kFullReadMessages * roundTrip;
    const double settle = std::chrono::duration<double>(kSettle).count();
    state.counters["round_trip_us"] = roundTrip * 1e6;
    state.counters["bound_ms"] = bound * 1e3;
    state.counters["ratio"] = perRead / bound;
    state.counters["ratio_without_settle"] = (perRead - settle) / bound;
}
BENCHMARK_CAPTURE(BM_FullRead, Tcp, Transport::kTcp)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FullRead, Usb, Transport::kUsb)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
