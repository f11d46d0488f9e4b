// How fast dsptune-sim, run as a process, turns clients away while it serves one: 50 clients connect at
// once, and each refused one's time from its connect to the whole busy marker is taken; five rounds.
// The maximum, the 99th percentile and the median are given against the 0.2 s a refused client may wait.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "core/link/codec.h"
#include "e2e/e2e_support.h"

namespace {

using namespace dsptune;
using Clock = std::chrono::steady_clock;

constexpr int kClients = 50;
constexpr int kRounds = 5;
constexpr double kGoalSeconds = 0.2;

// One client: the seconds from the start of its connect until it held the whole busy marker, or -1 when
// it heard anything else first (the served client's heartbeat). Its line stays open in fd.
double TimeToBusy(uint16_t port, int& fd) {
    const Clock::time_point start = Clock::now();
    fd = dsptune::testing::ConnectToLoopback(port);
    if (fd < 0) return -1;
    if (!dsptune::testing::FirstWords(fd).starts_with(kBusyMarker)) return -1;
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double Quantile(const std::vector<double>& sorted, double q) {
    return sorted[size_t(std::ceil(q * double(sorted.size()))) - 1];
}

}  // namespace

int main() {
    dsptune::testing::SimProcess sim;
    if (sim.port() == 0) return std::fprintf(stderr, "dsptune-sim did not come up\n"), 1;
    std::vector<double> refused;
    int served = 0;
    for (int round = 0; round < kRounds; ++round) {
        std::vector<int> fds(kClients, -1);
        std::vector<double> times(kClients, -1);
        std::latch go(kClients);
        std::vector<std::thread> clients;
        for (int i = 0; i < kClients; ++i)
            clients.emplace_back([&, i] {
                go.arrive_and_wait();
                times[size_t(i)] = TimeToBusy(sim.port(), fds[size_t(i)]);
            });
        for (std::thread& client : clients) client.join();
        for (double t : times)
            if (t < 0)
                ++served;
            else
                refused.push_back(t);
        for (int fd : fds)
            if (fd >= 0) close(fd);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the served client's line closes
    }
    if (refused.empty()) return std::fprintf(stderr, "no client was refused\n"), 1;
    std::sort(refused.begin(), refused.end());
    std::printf("%d clients at once, %d rounds: %zu refused, %d served (one a round expected)\n", kClients,
                kRounds, refused.size(), served);
    std::printf("time to the busy marker, against the %.1f s goal:\n", kGoalSeconds);
    for (const auto& [name, seconds] : {std::pair{"max", refused.back()},
                                        {"p99", Quantile(refused, 0.99)},
                                        {"median", Quantile(refused, 0.5)}})
        std::printf("  %-6s %8.2f ms  %6.3f of the goal\n", name, 1000 * seconds, seconds / kGoalSeconds);
    return served == kRounds ? 0 : 1;
}
