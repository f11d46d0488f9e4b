// Cost of `dsptune-cli read` against a simulated processor served from this process over loopback
// TCP, against its bound: a raw client in this process that connects and exchanges the same requests,
// each sent once the replies to the one before are in, then closes. The requests are the ones the
// processor recorded during a first read by the program. Each iteration times the program, the raw
// exchange and the program's start-up floor (`dsptune-cli --version`), so all three see the same
// machine load; the counters give the program over the bound (goal: at most 1.5) and the floor.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "core/link/codec.h"
#include "core/sim/simulated_processor.h"
#include "raw_tcp_client.h"
#include "support/run_program.h"

namespace {

using namespace dsptune;
using Clock = std::chrono::steady_clock;

constexpr const char* kCli = "src/cli/dsptune-cli";

// One request of the exchange and the number of replies the processor gives it.
struct Exchange {
    Bytes request;
    size_t replies = 0;
};

// The program's requests as the processor received them, with the reply counts a fresh processor
// gives (the same model, so the same answers).
std::vector<Exchange> RecordedExchange(const SimulatedProcessor& served) {
    SimulatedProcessor fresh;
    std::vector<Exchange> exchange;
    for (const Bytes& request : served.Received())
        exchange.push_back({request, fresh.Handle(request).size()});
    return exchange;
}

// The raw client: connect, every request once its predecessor's replies came, close. False when the
// link failed.
bool RawExchange(uint16_t port, const std::vector<Exchange>& exchange) {
    bench::RawTcpClient client(port);
    for (const Exchange& step : exchange) {
        client.Send(step.request);
        client.AwaitFrames(step.replies);
    }
    return client.ok();
}

// Runs the program; its duration in seconds, or a negative value when it failed, with its error in
// *error.
double TimedProgram(const std::vector<std::string>& args, std::string* error) {
    const Clock::time_point start = Clock::now();
    const dsptune::testing::ProgramResult result = dsptune::testing::RunProgram(kCli, args);
    if (result.status == 0) return std::chrono::duration<double>(Clock::now() - start).count();
    *error = "dsptune-cli " + args.front() + " failed (status " + std::to_string(result.status) +
             "): " + result.err;
    return -1;
}

void BM_CliRead(benchmark::State& state) {
    bench::LoopbackHost host;
    SimulatedProcessor& processor = host.processor();
    if (!host.started()) {
        state.SkipWithError("the simulated processor did not start");
        return;
    }
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("dsptune-bench-read-" + std::to_string(getpid()) + ".mode"))
                                 .string();
    const std::vector<std::string> read = {"read",      file,     "--host",
                                           "127.0.0.1", "--port", std::to_string(host.port())};
    processor.ClearReceived();
    std::string error;
    if (TimedProgram(read, &error) < 0) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::vector<Exchange> exchange = RecordedExchange(processor);
    host.WaitIdle();

    double programTotal = 0, rawTotal = 0, floorTotal = 0;
    for (auto _ : state) {
        const double program = TimedProgram(read, &error);
        const bool settled = host.WaitIdle();
        const Clock::time_point start = Clock::now();
        const bool rawOk = RawExchange(host.port(), exchange);
        const double raw = std::chrono::duration<double>(Clock::now() - start).count();
        const bool idle = host.WaitIdle();
        const double floor = TimedProgram({"--version"}, &error);
        if (!settled || !idle) error = "the simulated processor did not see the client close within 5 s";
        if (!rawOk) error = "the raw exchange failed";
        if (program < 0 || !settled || !rawOk || !idle || floor < 0) {
            state.SkipWithError(error.c_str());
            break;
        }
        state.SetIterationTime(program);
        programTotal += program;
        rawTotal += raw;
        floorTotal += floor;
    }
    std::filesystem::remove(file);
    const double n = double(state.iterations());
    state.counters["requests"] = double(exchange.size());
    state.counters["raw_ms"] = rawTotal / n * 1e3;
    state.counters["startup_floor_ms"] = floorTotal / n * 1e3;
    state.counters["ratio_to_raw"] = programTotal / rawTotal;
    state.counters["ratio_to_raw_plus_floor"] = programTotal / (rawTotal + floorTotal);
}
BENCHMARK(BM_CliRead)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5);

}  // namespace

BENCHMARK_MAIN();
