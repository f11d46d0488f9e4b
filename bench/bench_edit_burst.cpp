// How long the editor's event loop stalls under a burst of 10,000 edits, on the simulated processor
// over USB: one handler on the UI thread sets 20 parameters in turn, as a paste or a script would, and
// the loop runs on until the processor holds every last value. An idle second before is measured the
// same way; both are given against the 16 ms of one 60 Hz frame, with the handler's own time.
#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/event_loop_stalls.h"
#include "core/sim/simulated_hid_backend.h"
#include "core/sim/simulated_processor.h"
#include "core/state/parameter_table.h"
#include "core/state/session.h"
#include "core/state/synchronize.h"

namespace {

using namespace dsptune;
using namespace dsptune::bench;

constexpr int kEdits = 10000;
constexpr size_t kEditedParameters = 20;
constexpr std::chrono::milliseconds kSyncWait{10000};
constexpr std::chrono::milliseconds kIdleTime{1000};
constexpr std::chrono::milliseconds kDrainWait{30000};
constexpr std::chrono::milliseconds kDrainPoll{10};

std::vector<ParameterRow> EditedRows() {
    std::vector<ParameterRow> rows;
    for (const ParameterRow& row : ParameterTable())
        if (row.type != 0 && row.wordOffset >= 0 && rows.size() < kEditedParameters) rows.push_back(row);
    return rows;
}

int Measure(Session& session, const SimulatedProcessor& processor) {
    CMainFrame frame(session);
    if (!ShowSynchronised(frame, kSyncWait)) return 1;

    StallRecorder recorder;
    recorder.Start();
    {
        QEventLoop loop;
        RunLoop(loop, kIdleTime);
    }
    const Phase idle = recorder.Stop();

    const std::vector<ParameterRow> rows = EditedRows();
    double handlerMs = 0;
    QEventLoop loop;
    QTimer drain;
    drain.setInterval(kDrainPoll);
    QObject::connect(&drain, &QTimer::timeout, &loop, [&] {
        if (processor.image() == session.device.image) loop.quit();
    });
    QTimer::singleShot(0, &loop, [&] {
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < kEdits; ++i) {
            const ParameterRow& row = rows[size_t(i) % rows.size()];
            SetParameter(session, row.module, row.address, double(i % 97) / 4);
        }
        handlerMs = Ms(Clock::now() - start).count();
        drain.start();
    });
    recorder.Start();
    const bool drained = RunLoop(loop, kDrainWait);
    const Phase burst = recorder.Stop();

    std::printf("event-loop stalls under a burst of %d edits of %zu parameters over USB (times in ms)\n",
                kEdits, rows.size());
    PrintStallHeader();
    PrintStallRow("idle", idle);
    PrintStallRow("burst", burst);
    std::printf(
        "the burst's handler %.2f ms (%.2f of a frame); the processor held the last values after %.0f ms\n",
        handlerMs, handlerMs / kFrameMs, burst.elapsed);
    if (!drained)
        std::fprintf(stderr, "the processor did not reach the last values within %lld ms\n",
                     (long long)kDrainWait.count());
    return drained ? 0 : 1;
}

int Run() {
    const EditorEnvironment environment;
    SimulatedProcessor processor;
    SimulatedHidBackend simulated(processor);
    Session session;
    session.usb().SetHidBackend(&simulated);
    const int status = Measure(session, processor);
    JoinSynchronizationWorkers(session);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return Run();
}
