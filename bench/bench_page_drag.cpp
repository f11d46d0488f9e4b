// One drag step of a band on the EQ panel of two real pages, as the editor runs them: the microphone
// page (Mic A EQ) and the output page on channel 1, linked with channel 2 (every step goes to both
// channels). The page is shown off-screen, the session is synchronised with the simulated processor
// over the in-process HID link, and every request/reply pair takes 2 ms on that link. The UI thread is
// marked as the editor marks it (it never waits for the processor).
//
// A drag is 300 moves, one per 16 ms frame, delivered by a timer on the UI thread; everything the moves
// cause (the commit, the sends handed to the link thread, the repaint, the deferred control refresh)
// runs in the event loop between them. Figures per page, medians of the repetitions:
//  - UI thread CPU per step: the thread's CPU time during the drag less that of the same time idle
//    (the timers alone), over the moves, against the 2 ms goal;
//  - the longest event-loop stall during the drag (a 1 ms precise timer's longest gap less its
//    interval), against one 16 ms frame.
#include <time.h>

#include <QApplication>
#include <QEventLoop>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "core/sim/simulated_hid_backend.h"
#include "core/sim/simulated_processor.h"
#include "core/state/session.h"
#include "core/state/synchronize.h"
#include "gui/eq/eq_editor_pane.h"
#include "gui/eq/eq_panel.h"
#include "gui/inputs/dialog_music.h"
#include "gui/output/dialog_output.h"
#include "gui/shared/editor_page.h"
#include "gui/shared/language.h"
#include "support/temporary_profile.h"

namespace {

using namespace dsptune;
using Clock = std::chrono::steady_clock;
using Ms = std::chrono::duration<double, std::milli>;

constexpr std::chrono::milliseconds kPairTime{2};
constexpr std::chrono::milliseconds kFrame{16};
constexpr std::chrono::milliseconds kTick{1};
constexpr int kSteps = 300;
constexpr int kRepetitions = 5;
constexpr int kDraggedBand = 8;
constexpr double kGoalMs = 2;
constexpr QSize kPageSize(1264, 640);

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Run {
    double cpuPerStepMs = 0;
    double longestStallMs = 0;
    double requestsPerStep = 0;  // what reached the processor: the linked channels multiply it
};

// Runs the event loop for steps frames with a 1 ms precise timer recording the gaps; each frame calls
// step (none when idle). Returns the thread CPU time spent and the longest stall.
struct Stretch {
    double cpuMs = 0;
    double longestStallMs = 0;
};
Stretch RunFrames(int steps, const std::function<void(int)>& step) {
    QEventLoop loop;
    QTimer ticks, frames;
    ticks.setTimerType(Qt::PreciseTimer);
    ticks.setInterval(kTick);
    frames.setTimerType(Qt::PreciseTimer);
    frames.setInterval(kFrame);
    Clock::time_point last = Clock::now();
    double longest = 0;
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const Clock::time_point now = Clock::now();
        longest = std::max(longest, Ms(now - last - kTick).count());
        last = now;
    });
    int done = 0;
    QObject::connect(&frames, &QTimer::timeout, [&] {
        if (done == steps) return loop.quit();
        if (step) step(done);
        ++done;
    });
    const double cpu = ThreadCpuMs();
    last = Clock::now();
    ticks.start();
    frames.start();
    loop.exec();
    return {ThreadCpuMs() - cpu, longest};
}

void SendMouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, widget.mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// One drag of band kDraggedBand on the page's panel, swept up and down, and the same time idle.
Run Drag(Session& session, CEditorPage& page, const std::atomic<int>& received) {
    CEqPanel& panel = *page.eqPane()->Panel();
    const EqPanelBand& band = panel.Band(kDraggedBand);
    const QPoint grab(panel.Plot().left + band.markerX, panel.Plot().top + band.markerY);
    const Stretch idle = RunFrames(kSteps, {});
    SendMouse(panel, QEvent::MouseButtonPress, grab, Qt::LeftButton);
    const int before = received;
    const Stretch drag = RunFrames(kSteps, [&](int i) {
        const int offset = (i % 100 < 50 ? i % 50 : 50 - i % 50) * 2;
        SendMouse(panel, QEvent::MouseMove, grab + QPoint(offset, -offset), Qt::LeftButton);
    });
    SendMouse(panel, QEvent::MouseButtonRelease, grab, Qt::NoButton);
    session.WaitUntilSent(std::chrono::seconds(10));
    return {(drag.cpuMs - idle.cpuMs) / kSteps, drag.longestStallMs, double(received - before) / kSteps};
}

void Report(const char* name, const std::vector<Run>& runs) {
    std::vector<double> cpu, stall, requests;
    for (const Run& r : runs) {
        cpu.push_back(r.cpuPerStepMs);
        stall.push_back(r.longestStallMs);
        requests.push_back(r.requestsPerStep);
    }
    const double c = Median(cpu), s = Median(stall);
    std::printf(
        "%-28s UI CPU per step %.3f ms = %.2f of the %.0f ms goal; longest stall %.2f ms = %.2f of a "
        "%lld ms frame; %.1f requests per step\n",
        name, c, c / kGoalMs, kGoalMs, s, s / double(kFrame.count()), (long long)kFrame.count(),
        Median(requests));
}

template <class Page>
std::vector<Run> Measure(Session& session, int channel, const std::atomic<int>& received) {
    std::vector<Run> runs;
    for (int r = 0; r < kRepetitions; ++r) {
        Page page(session, channel, nullptr);
        page.refresh();
        page.resize(kPageSize);
        page.show();
        if (!QTest::qWaitForWindowExposed(&page)) std::fprintf(stderr, "the page was not exposed\n");
        runs.push_back(Drag(session, page, received));
    }
    return runs;
}

int Run() {
    testing::UseTemporaryProfile();
    SetLanguageIndex(1);
    SimulatedProcessor processor;
    SimulatedHidBackend backend(processor);
    Session session;
    session.usb().SetHidBackend(&backend);
    if (!session.ConnectUsb()) {
        std::fprintf(stderr, "the simulated processor's HID device did not open\n");
        return 1;
    }
    std::thread([&] { SynchronizeData(session); }).join();
    if (!session.link.sessionReady) {
        std::fprintf(stderr, "the full read did not complete\n");
        return 1;
    }
    processor.SetReplyDelay(kPairTime);
    std::atomic<int> received{0};
    processor.SetReceiveObserver([&](const Bytes&) { ++received; });
    NeverWaitOnThisThread();
    std::printf("drag of band %d, %d steps at one per %lld ms, HID link %lld ms per request/reply, %d runs\n",
                kDraggedBand + 1, kSteps, (long long)kFrame.count(), (long long)kPairTime.count(),
                kRepetitions);
    Report("microphone page (Mic A EQ)", Measure<CDialogMusic>(session, 0, received));
    Report("output page, CH1 with CH2", Measure<CDialogOutput>(session, 0, received));
    session.Close(false);
    processor.SetReceiveObserver({});
    session.usb().SetHidBackend(nullptr);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return Run();
}
