#pragma once
// The event-loop benchmarks' pieces: a 1 ms precise timer on the UI thread whose late firings are the
// loop's stalls, their summary, one table row per phase against the 16 ms of a 60 Hz frame, and the
// editor made ready on a simulated processor (a profile and prompts of its own, the first
// synchronisation awaited).
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <vector>

#include "gui/app/input_pages.h"
#include "gui/app/main_frame.h"
#include "gui/app/tuner_view.h"
#include "gui/shared/language.h"
#include "gui/shared/user_prompts.h"
#include "support/temporary_profile.h"

namespace dsptune::bench {

using Clock = std::chrono::steady_clock;
using Ms = std::chrono::duration<double, std::milli>;

inline constexpr std::chrono::milliseconds kTick{1};
inline constexpr double kFrameMs = 16;

// Runs the event loop until it is told to quit (true) or the timeout passes (false).
inline bool RunLoop(QEventLoop& loop, std::chrono::milliseconds timeout) {
    QTimer::singleShot(timeout, &loop, [&loop] { loop.exit(1); });
    return loop.exec() == 0;
}

struct Figures {
    size_t count = 0;
    double longest = 0, p99 = 0, median = 0, total = 0;
};

inline Figures Summarise(std::vector<double> values) {
    if (values.empty()) return {};
    std::sort(values.begin(), values.end());
    const auto at = [&](double q) { return values[size_t(std::ceil(q * double(values.size()))) - 1]; };
    return {values.size(), values.back(), at(0.99), at(0.5),
            std::accumulate(values.begin(), values.end(), 0.0)};
}

// The stalls of one stretch of time (ms) and its length.
struct Phase {
    Figures stalls;
    double elapsed = 0;
};

// A 1 ms precise timer on the UI thread; the stalls (gaps between firings minus the interval) while it
// runs.
class StallRecorder {
  public:
    StallRecorder() {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(kTick);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
            const Clock::time_point now = Clock::now();
            stalls_.push_back(std::max(0.0, Ms(now - last_ - kTick).count()));
            last_ = now;
        });
    }
    void Start() {
        stalls_.clear();
        start_ = last_ = Clock::now();
        timer_.start();
    }
    Phase Stop() {
        timer_.stop();
        return {Summarise(stalls_), Ms(Clock::now() - start_).count()};
    }

  private:
    QTimer timer_;
    Clock::time_point start_, last_;
    std::vector<double> stalls_;
};

inline void PrintStallHeader() {
    std::printf("%-6s %8s %6s %9s %8s %8s %9s %14s\n", "phase", "time", "ticks", "longest", "p99", "median",
                "stalled%", "longest/16ms");
}

inline void PrintStallRow(const char* name, const Phase& phase) {
    const Figures& f = phase.stalls;
    std::printf("%-6s %8.0f %6zu %9.2f %8.2f %8.2f %9.1f %14.2f\n", name, phase.elapsed, f.count, f.longest,
                f.p99, f.median, 100 * f.total / phase.elapsed, f.longest / kFrameMs);
}

// The editor's process-wide state for one run: a temporary profile, Chinese, the input pages, and prompts
// answered No so that no box waits for a user.
struct EditorEnvironment {
    EditorEnvironment() {
        testing::UseTemporaryProfile();
        OverrideLanguageSetting(-1);
        SetLanguageIndex(0);
        RegisterInputPages();
        SetPromptResponder([](const PromptRequest&) { return QMessageBox::No; });
    }
    ~EditorEnvironment() { SetPromptResponder({}); }
};

// Shows the frame and runs the loop until its first synchronisation (false after timeout).
inline bool ShowSynchronised(CMainFrame& frame, std::chrono::milliseconds timeout) {
    QEventLoop loop;
    QObject::connect(&frame.view(), &CTunerView::synchronized, &loop, &QEventLoop::quit);
    frame.show();
    if (RunLoop(loop, timeout)) return true;
    std::fprintf(stderr, "no first synchronisation within %lld ms\n", (long long)timeout.count());
    return false;
}

}  // namespace dsptune::bench
