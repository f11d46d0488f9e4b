// What a short session costs beyond its exchange: a session connects, sends one parameter (opcode 9),
// waits for its reply and closes with notice (opcode 138), over loopback TCP to the simulated processor
// and over the in-process simulated HID device. The bound is a raw client of the same link doing the
// same exchange: connect, the parameter, its reply, the notice, close. Each iteration times both, so
// they see the same machine load; the counter is the session's time beyond the raw exchange (goal: at
// most 1 ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>

#include "core/link/codec.h"
#include "core/link/opcodes.h"
#include "core/sim/sim_tcp_server.h"
#include "core/sim/simulated_hid_backend.h"
#include "core/sim/simulated_processor.h"
#include "core/state/parameter_table.h"
#include "core/state/session.h"
#include "raw_tcp_client.h"

namespace {

using namespace dsptune;
using Clock = std::chrono::steady_clock;

constexpr uint8_t kModule = 1, kAddress = 14;
constexpr double kValue = 100;
constexpr std::chrono::milliseconds kReadWait{2000};

double Seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The session's way: connect, SetParameter, its reply, Close with notice. False when it failed.
bool SessionSet(const std::function<void(Session&)>& prepare) {
    Session session;
    prepare(session);
    if (!session.Connect()) return false;
    SetParameter(session, kModule, kAddress, kValue);
    const bool answered = session.WaitUntilSent(kReplyWait);
    session.Close(true);
    return answered;
}

// The opcode-9 payload the session sends for the parameter, as the processor received it.
Bytes RecordedSet(SimulatedProcessor& processor, const std::function<void(Session&)>& prepare) {
    processor.ClearReceived();
    SessionSet(prepare);
    for (const Bytes& payload : processor.Received())
        if (payload[0] == op::kDspWrite) return payload;
    return {};
}

// Raw TCP: the parameter, its reply, the notice, close.
bool RawTcp(uint16_t port, const Bytes& set) {
    bench::RawTcpClient client(port);
    client.Send(set);
    client.AwaitFrames(1);
    const uint8_t leaving[] = {op::kPcLeaving};
    client.Send(leaving);
    return client.ok();
}

// Raw HID: open the processor's device, the report, one input report, the notice report, close.
bool RawHid(SimulatedHidBackend& backend, const Bytes& set) {
    const std::unique_ptr<HidDevice> device = backend.Open(kSimulatedDevicePath);
    if (!device) return false;
    bool ok = device->Write(MakeReport(set)) == int(kReportSize);
    Report reply{};
    ok = ok && device->Read(reply, kReadWait) > 0;
    const uint8_t leaving[] = {op::kPcLeaving};
    ok = ok && device->Write(MakeReport(leaving)) == int(kReportSize);
    device->Close();
    return ok;
}

// Times the session and the raw exchange in every iteration; the iteration time is the session's.
void Measure(benchmark::State& state, const std::function<void(Session&)>& prepare, const Bytes& set,
             const std::function<bool(const Bytes&)>& raw) {
    double sessionTotal = 0, rawTotal = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        const bool sessionOk = SessionSet(prepare);
        const double session = Seconds(start);
        start = Clock::now();
        const bool rawOk = raw(set);
        const double bound = Seconds(start);
        if (!sessionOk || !rawOk) {
            state.SkipWithError("an exchange failed");
            return;
        }
        state.SetIterationTime(session);
        sessionTotal += session;
        rawTotal += bound;
    }
    const double n = double(state.iterations());
    state.counters["raw_ms"] = rawTotal / n * 1e3;
    state.counters["beyond_exchange_ms"] = (sessionTotal - rawTotal) / n * 1e3;
    state.counters["ratio_to_raw"] = sessionTotal / rawTotal;
}

void BM_TcpConnectSetClose(benchmark::State& state) {
    SimulatedProcessor processor;
    SimTcpServer server(processor, "127.0.0.1", 0, [](const std::string&) {});
    if (!server.Start()) {
        state.SkipWithError("the simulated processor did not start");
        return;
    }
    const auto prepare = [&](Session& session) {
        session.link.networkMode = true;
        session.tcp().SetHost({"127.0.0.1", server.port()});
    };
    const Bytes set = RecordedSet(processor, prepare);
    Measure(state, prepare, set, [&](const Bytes& payload) { return RawTcp(server.port(), payload); });
}
BENCHMARK(BM_TcpConnectSetClose)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50)
    ->Repetitions(5);

void BM_UsbConnectSetClose(benchmark::State& state) {
    SimulatedProcessor processor;
    SimulatedHidBackend backend(processor);
    const auto prepare = [&](Session& session) { session.usb().SetHidBackend(&backend); };
    const Bytes set = RecordedSet(processor, prepare);
    Measure(state, prepare, set, [&](const Bytes& payload) { return RawHid(backend, payload); });
}
BENCHMARK(BM_UsbConnectSetClose)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50)
    ->Repetitions(5);

}  // namespace

BENCHMARK_MAIN();
