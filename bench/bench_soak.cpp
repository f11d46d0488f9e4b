// A soak run, not a timing: one million requests to dsptune-sim run as a process (identity, image
// chunk reads and parameter writes, 64 in flight on one connection), then 100 full reads in a row from
// one session of this process. The resident memory and thread count of each side are printed before
// and after; flat figures mean no growth per request or per read.
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "core/link/codec.h"
#include "core/link/frame_scanner.h"
#include "core/link/opcodes.h"
#include "core/state/session.h"
#include "core/state/synchronize.h"
#include "e2e/e2e_support.h"

namespace {

using namespace dsptune;

constexpr int kRequests = 1000000;
constexpr int kInFlight = 64;
constexpr int kFullReads = 100;

struct Usage {
    long rssKiB = -1;
    long threads = -1;
};

Usage UsageOf(const std::string& pid) {
    Usage usage;
    std::ifstream status("/proc/" + pid + "/status");
    for (std::string key; status >> key;) {
        if (key == "VmRSS:") status >> usage.rssKiB;
        if (key == "Threads:") status >> usage.threads;
    }
    return usage;
}

void Print(const char* what, Usage before, Usage after) {
    std::printf("%-34s RSS %6ld KiB -> %6ld KiB   threads %ld -> %ld\n", what, before.rssKiB, after.rssKiB,
                before.threads, after.threads);
}

// Request number i of the mix.
Bytes Request(int i) {
    switch (i % 3) {
        case 0:
            return MakeFrame(WithChannel(kChannelDevice, Bytes{op::kModelName}));
        case 1: {
            const uint16_t address = uint16_t((i / 3 % 62) * kMaxBlockData);
            return MakeFrame(WithChannel(kChannelDevice, Bytes{op::kImageRead, uint8_t(address >> 8),
                                                               uint8_t(address), kMaxBlockData}));
        }
        default:
            return MakeFrame(WithChannel(
                kChannelDevice, Bytes{op::kDspWrite, 0x00, 0x01, 0x0E, 0x01, 0x3F, 0x80, 0x00, uint8_t(i)}));
    }
}

// Sends kRequests with kInFlight outstanding and counts the reply frames; false when the line broke.
bool Soak(int fd) {
    FrameScanner scanner;
    int sent = 0, answered = 0;
    uint8_t buffer[4096];
    while (answered < kRequests) {
        for (; sent < kRequests && sent - answered < kInFlight; ++sent) {
            const Bytes frame = Request(sent);
            if (send(fd, frame.data(), frame.size(), MSG_NOSIGNAL) != ssize_t(frame.size())) return false;
        }
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return false;
        scanner.Feed({buffer, size_t(n)}, [&](const ScannedItem& item) {
            if (item.kind == ScannedItem::Kind::kFrame) ++answered;
            return true;
        });
    }
    return true;
}

}  // namespace

int main() {
    dsptune::testing::SimProcess sim;
    if (sim.port() == 0) return std::fprintf(stderr, "dsptune-sim did not start\n"), 1;
    const std::string simPid = std::to_string(sim.pid());
    const int fd = dsptune::testing::ConnectToLoopback(sim.port());
    usleep(100000);  // the server starts the client's thread
    const Usage simBefore = UsageOf(simPid);
    const bool soaked = fd >= 0 && Soak(fd);
    const Usage simAfter = UsageOf(simPid);
    close(fd);
    if (!soaked) return std::fprintf(stderr, "the line broke during the soak\n"), 1;
    Print("dsptune-sim, 1 M requests", simBefore, simAfter);

    Session session;
    session.link.networkMode = true;
    usleep(300000);  // dsptune-sim serves the next client once it has seen the last one go
    if (!session.ConnectTcp({"127.0.0.1", sim.port()})) return std::fprintf(stderr, "no connection\n"), 1;
    if (!SynchronizeData(session).ok()) return std::fprintf(stderr, "the first read failed\n"), 1;
    const Usage before = UsageOf("self");
    for (int i = 1; i < kFullReads; ++i)
        if (!SynchronizeData(session).ok()) return std::fprintf(stderr, "read %d failed\n", i + 1), 1;
    Print("this session, 100 full reads", before, UsageOf("self"));
    session.Close(true);
    return 0;
}
