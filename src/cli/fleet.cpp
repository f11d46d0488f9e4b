/*
 * Runs one command either directly on a single processor or on every room of a fleet through a
 * pool of threads. Each worker takes the next room, runs the command with a console that collects
 * instead of printing, and stores the outcome in that room's slot. Once all workers have joined,
 * the report is printed from the slots in room order, whatever order the rooms finished in.
 */
#include "cli/fleet.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>

#include "cli/fleet_report.h"

namespace dsptune::cli {
namespace {

// One room's output and failure, kept for the report.
class RoomConsole final : public Console {
  public:
    void Print(std::string_view text) override { outcome_.output += text; }
    void Note(std::string_view line) override {
        // Ends an unfinished line first, so that a note never runs on from printed text.
        if (!outcome_.output.empty() && outcome_.output.back() != '\n') outcome_.output += '\n';
        outcome_.output += OneLine(line) + "\n";
    }
    // Keeps only the latest message. The returned 1 is meant to be passed on as the command's
    // status, which is what Outcome judges success by.
    int Fail(std::string_view message) override {
        outcome_.error = OneLine(message);
        return 1;
    }

    RoomOutcome Outcome(int status) {
        outcome_.ok = status == 0;
        // A failed room needs a reason in the report: status 2 without a message gives "exit
        // status 2".
        if (!outcome_.ok && outcome_.error.empty()) outcome_.error = "exit status " + std::to_string(status);
        if (!outcome_.output.empty() && outcome_.output.back() != '\n') outcome_.output += '\n';
        // Moves the collected texts out, so call it once, after the command has returned.
        return std::move(outcome_);
    }

  private:
    RoomOutcome outcome_;
};

// "dsptune-cli: 5/24 rooms done" on standard error: rewritten in place on a terminal, one line per
// room otherwise.
class Progress {
  public:
    explicit Progress(size_t total) : total_(total), terminal_(isatty(STDERR_FILENO)) {
        if (terminal_) Show();
    }
    ~Progress() {
        if (terminal_) std::fputc('\n', stderr);
    }
    void RoomDone() {
        // Workers call this concurrently. The lock covers the count and its printing together, so
        // the numbers shown rise in order.
        std::lock_guard guard(lock_);
        ++done_;
        Show();
    }

  private:
    void Show() {
        std::fprintf(stderr,
                     terminal_ ? "\rdsptune-cli: %zu/%zu rooms done" : "dsptune-cli: %zu/%zu rooms done\n",
                     done_, total_);
        std::fflush(stderr);
    }

    std::mutex lock_;
    size_t done_ = 0;
    const size_t total_;
    const bool terminal_;
};

// Sets just the connection to one room; every other option keeps its default and is not carried
// over from the fleet's options.
ConnectionOptions RoomConnection(const Room& room) {
    ConnectionOptions options;
    options.kind = ConnectionOptions::Kind::kTcp;
    options.host = room.address;
    options.port = room.port;
    options.room = room.name;
    return options;
}

int RunFleet(const ConnectionOptions& options, const ProcessorRun& run) {
    const std::vector<Room>& rooms = options.rooms;
    // Sized before the threads start and never resized: each worker writes only the element of the
    // room it took, so no lock is needed.
    std::vector<RoomOutcome> outcomes(rooms.size());
    {
        // The block makes the run end before the report. Its objects are destroyed in reverse
        // order: the threads join first, then Progress ends its line. Keep workers declared last,
        // since the threads use the other locals by reference.
        Progress progress(rooms.size());
        std::atomic<size_t> next{0};
        const auto work = [&] {
            // next++ hands each index to exactly one worker. A worker stops at the first index
            // past the end, so a slow room holds up only its own thread.
            for (size_t i = next++; i < rooms.size(); i = next++) {
                RoomConsole console;
                const int status = run(RoomConnection(rooms[i]), console);
                outcomes[i] = console.Outcome(status);
                progress.RoomDone();
            }
        };
        // No more threads than rooms: 3 rooms with 8 jobs start 3.
        std::vector<std::jthread> workers(std::min(rooms.size(), size_t(options.jobs)));
        for (std::jthread& worker : workers) worker = std::jthread(work);
    }
    const std::string report = options.json ? ReportJson(rooms, outcomes) : ReportText(rooms, outcomes);
    std::fputs(report.c_str(), stdout);
    const bool allOk =
        std::all_of(outcomes.begin(), outcomes.end(), [](const RoomOutcome& o) { return o.ok; });
    return allOk ? 0 : 1;
}

}  // namespace

int ForEachProcessor(const ConnectionOptions& options, const ProcessorRun& run) {
    if (options.fleet()) return RunFleet(options, run);
    StandardConsole console;
    return run(options, console);
}

}  // namespace dsptune::cli
