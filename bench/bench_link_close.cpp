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
bool SessionSet(Session& session) {
    if (!session.Connect()) return false;
    SetParameter(session, kModule, kAddress, kValue);
    const bool answered = session.WaitUntilSent(kReplyWait);
    session.Close(true);
    return answered;
}

// The opcode-9 payload the session sends for the parameter, as the processor received it.
Bytes RecordedSet(SimulatedProcessor& processor, Session& session) {
    processor.ClearReceived();
    SessionSet(session);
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

// Times the session (made beforehand) and the raw exchange in every iteration; the iteration time is
// the session's. settle runs untimed after each.
void Measure(benchmark::State& state, const std::function<void(Session&)>& prepare,
             const std::function<bool(const Bytes&)>& raw, const std::function<bool()>& settle,
             SimulatedProcessor& processor) {
    Bytes set;
    {
        Session session;
        prepare(session);
        set = RecordedSet(processor, session);
    }
    double sessionTotal = 0, rawTotal = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<Session>();
        prepare(*session);
        const bool settled = settle();
        state.ResumeTiming();
        Clock::time_point start = Clock::now();
        const bool sessionOk = SessionSet(*session);
        const double sessionTime = Seconds(start);
        session.reset();  // untimed, as its making
        const bool between = settle();
        start = Clock::now();
        const bool rawOk = raw(set);
        const double bound = Seconds(start);
        if (!settled || !sessionOk || !between || !rawOk) {
            state.SkipWithError("an exchange failed");
            return;
        }
        state.SetIterationTime(sessionTime);
        sessionTotal += sessionTime;
        rawTotal += bound;
    }
    const double n = double(state.iterations());
    state.counters["raw_ms"] = rawTotal / n * 1e3;
    state.counters["beyond_exchange_ms"] = (sessionTotal - rawTotal) / n * 1e3;
    state.counters["ratio_to_raw"] = sessionTotal / rawTotal;
}

void BM_TcpConnectSetClose(benchmark::State& state) {
    bench::LoopbackHost host;
    if (!host.started()) {
        state.SkipWithError("the simulated processor did not start");
        return;
    }
    const auto prepare = [&](Session& session) {
        session.link.networkMode = true;
        session.tcp().SetHost({"127.0.0.1", host.port()});
    };
    Measure(
        state, prepare, [&](const Bytes& payload) { return RawTcp(host.port(), payload); },
        [&] { return host.WaitIdle(); }, host.processor());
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
    Measure(
        state, prepare, [&](const Bytes& payload) { return RawHid(backend, payload); }, [] { return true; },
        processor);
}
BENCHMARK(BM_UsbConnectSetClose)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50)
    ->Repetitions(5);

}  // namespace

BENCHMARK_MAIN();
