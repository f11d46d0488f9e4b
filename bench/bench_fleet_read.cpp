// Cost of dsptune-cli read on a venue: 24 rooms with --jobs 24 against one room, both run as the
// program against simulated processors served from this process over loopback TCP. Each iteration
// times one room and then the venue, so both see the same machine load; the ratio is the venue's
// mean time over one room's (goal: at most 3).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "core/sim/sim_tcp_server.h"
#include "core/sim/simulated_processor.h"
#include "support/run_program.h"

namespace {

using namespace dsptune;
using Clock = std::chrono::steady_clock;

constexpr int kRooms = 24;
constexpr const char* kCli = "src/cli/dsptune-cli";

struct Host {
    SimulatedProcessor processor;
    SimTcpServer server{processor, "127.0.0.1", 0, [](const std::string&) {}};
};

// A folder of its own for the files of one run, removed with everything in it.
class Folder {
  public:
    Folder()
        : path_(std::filesystem::temp_directory_path() /
                ("dsptune-bench-venue-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(path_);
    }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// Runs the program; its duration in seconds, or a negative value when it failed.
double Timed(const std::vector<std::string>& args) {
    const Clock::time_point start = Clock::now();
    const bool ok = dsptune::testing::RunProgram(kCli, args).status == 0;
    return ok ? std::chrono::duration<double>(Clock::now() - start).count() : -1;
}

void BM_VenueRead(benchmark::State& state) {
    std::vector<std::unique_ptr<Host>> hosts;
    for (int i = 0; i < kRooms; ++i) {
        hosts.push_back(std::make_unique<Host>());
        if (!hosts.back()->server.Start()) {
            state.SkipWithError("a simulated processor did not start");
            return;
        }
    }
    const Folder scratch;
    const std::string hostsFile = (scratch.path() / "venue.hosts").string();
    {
        std::ofstream out(hostsFile);
        for (int i = 0; i < kRooms; ++i)
            out << "room-" << i + 1 << " 127.0.0.1:" << hosts[size_t(i)]->server.port() << "\n";
    }
    const std::vector<std::string> oneRoom = {"read",   (scratch.path() / "one.mode").string(),
                                              "--host", "127.0.0.1",
                                              "--port", std::to_string(hosts[0]->server.port())};
    const std::vector<std::string> venue = {
        "read", (scratch.path() / "venue").string(), "--hosts", hostsFile, "--jobs", std::to_string(kRooms)};
    double oneTotal = 0, venueTotal = 0;
    for (auto _ : state) {
        const double one = Timed(oneRoom), all = Timed(venue);
        if (one < 0 || all < 0) {
            state.SkipWithError("a read failed");
            return;
        }
        state.SetIterationTime(all);
        oneTotal += one;
        venueTotal += all;
    }
    state.counters["one_room_ms"] = oneTotal / double(state.iterations()) * 1e3;
    state.counters["rooms"] = kRooms;
    state.counters["ratio"] = venueTotal / oneTotal;
}
BENCHMARK(BM_VenueRead)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
