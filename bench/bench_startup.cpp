// The editor's start-up, each run in a process of its own, against bounds measured in the same run:
//   first drawn main window — from process start to the first paint of the editor's main window on
//     the simulated processor, against a minimal Qt window of the same size (the same program, so the
//     same libraries load); goal: at most 2x; also against that window with one line of text, the
//     floor of any window that draws text;
//   screenshot — `dsptune --simulate --screenshot` from start to exit, against the time the editor
//     takes from process start to its first synchronisation handled (start-up, timer 1, the full read
//     and its settling time); goal: at most 1.3x.
// Medians of kRuns runs each, on the offscreen platform.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/sim/simulated_hid_backend.h"
#include "core/sim/simulated_processor.h"
#include "core/state/session.h"
#include "gui/app/input_pages.h"
#include "gui/app/main_frame.h"
#include "gui/app/output_pages.h"
#include "gui/app/tuner_view.h"
#include "gui/shared/language.h"
#include "support/temporary_profile.h"

namespace {

using namespace dsptune;

constexpr int kRuns = 7;
constexpr int kWaitMs = 20000;
const QSize kWindowSize(1280, 800);
constexpr char kDrawn[] = "drawn";
constexpr char kSynchronized[] = "synchronized";

// Reports on stdout once the window's first paint has been handled.
class FirstPaint : public QObject {
  public:
    explicit FirstPaint(QWidget& window) : window_(window) { window.installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Paint && !reported_) {
            reported_ = true;
            // The children paint in the same pass; the report follows it.
            QMetaObject::invokeMethod(
                this, [] { Report(kDrawn); }, Qt::QueuedConnection);
        }
        return false;
    }
    static void Report(const char* what) {
        std::printf("%s\n", what);
        std::fflush(stdout);
    }

  private:
    QWidget& window_;
    bool reported_ = false;
};

// The minimal window, and with one line of text in it: the floor of any window that draws text (the
// font database is set up on the first text measured).
int RunMinimalWindow(QApplication& app, bool withText) {
    QWidget window;
    window.resize(kWindowSize);
    if (withText) (new QLabel(QStringLiteral("话筒 Microphone 音乐 Music"), &window))->move(20, 20);
    FirstPaint paint(window);
    window.show();
    return app.exec();
}

// The editor as dsptune --simulate builds it, reporting its first paint and its first synchronisation.
int RunEditor(QApplication& app) {
    testing::UseTemporaryProfile();
    SimulatedProcessor processor;
    SimulatedHidBackend hid(processor);
    Session session;
    session.usb().SetHidBackend(&hid);
    RegisterInputPages();
    RegisterOutputPages();
    OverrideLanguageSetting(1);
    auto frame = std::make_unique<CMainFrame>(session);
    frame->resize(kWindowSize);
    FirstPaint paint(*frame);
    QObject::connect(&frame->view(), &CTunerView::synchronized, [] { FirstPaint::Report(kSynchronized); });
    frame->show();
    const int result = app.exec();
    frame.reset();
    return result;
}

// Milliseconds from starting program to each of the marks on its output, in order (the program is then
// ended); without marks, to its exit with status 0. Empty when the program failed.
std::vector<double> Time(const QString& program, const QStringList& arguments,
                         const std::vector<const char*>& marks) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(environment);
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    const auto elapsed = [&] { return double(clock.nsecsElapsed()) / 1e6; };
    std::vector<double> times;
    for (const char* mark : marks) {
        do {
            if (!process.canReadLine() && !process.waitForReadyRead(kWaitMs)) return {};
        } while (process.readLine().trimmed() != mark);
        times.push_back(elapsed());
    }
    if (!marks.empty()) {
        process.kill();
        process.waitForFinished(kWaitMs);
        return times;
    }
    if (!process.waitForFinished(kWaitMs) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    return {elapsed()};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc == 2 ? argv[1] : "";
    if (mode == "--minimal" || mode == "--minimal-text" || mode == "--editor") {
        QApplication app(argc, argv);
        return mode == "--editor" ? RunEditor(app) : RunMinimalWindow(app, mode == "--minimal-text");
    }
    QCoreApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    const QString editor = QStringLiteral(DSPTUNE_BINARY_DIR "/src/gui/dsptune");
    QTemporaryDir folder;
    std::vector<double> minimal, minimalText, drawn, synchronized, screenshot;
    for (int run = 0; run < kRuns; ++run) {
        const std::vector<double> m = Time(self, {"--minimal"}, {kDrawn});
        const std::vector<double> t = Time(self, {"--minimal-text"}, {kDrawn});
        const std::vector<double> e = Time(self, {"--editor"}, {kDrawn, kSynchronized});
        const std::vector<double> s =
            Time(editor, {"--simulate", "--lang", "en", "--screenshot", folder.filePath("shot.png")}, {});
        if (m.size() != 1 || t.size() != 1 || e.size() != 2 || s.size() != 1) {
            std::fprintf(stderr, "bench_startup: a run failed\n");
            return 1;
        }
        minimal.push_back(m[0]);
        minimalText.push_back(t[0]);
        drawn.push_back(e[0]);
        synchronized.push_back(e[1]);
        screenshot.push_back(s[0]);
    }
    const double firstPaint = Median(drawn) / Median(minimal);
    const double shot = Median(screenshot) / Median(synchronized);
    std::printf("first drawn main window: %.1f ms, minimal window of %dx%d: %.1f ms -> %.2fx (goal <= 2x)\n",
                Median(drawn), kWindowSize.width(), kWindowSize.height(), Median(minimal), firstPaint);
    std::printf(
        "minimal window with a line of text: %.1f ms -> %.2fx the minimal window; the editor %.2fx it\n",
        Median(minimalText), Median(minimalText) / Median(minimal), Median(drawn) / Median(minimalText));
    std::printf(
        "screenshot run: %.1f ms, start-up to first synchronisation: %.1f ms -> %.2fx (goal <= 1.3x)\n",
        Median(screenshot), Median(synchronized), shot);
    return 0;
}
