// One drag step of the EQ panel at 1600 x 700: the mouse move recomputes the dragged band and the
// whole panel (grid, selected area, total curve, markers, readouts) is painted into an off-screen
// image. Reported against the 2 ms budget of one step and against a plain fill of the same image,
// the floor of any full repaint.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "gui/eq/eq_panel.h"

namespace {

using namespace dsptune;

constexpr int kWidth = 1600;
constexpr int kHeight = 700;
constexpr double kBudgetNs = 2e6;
constexpr int kDraggedBand = 8;

void BM_ImageFill(benchmark::State& state) {
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(QColor(20, 20, 20));
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_ImageFill)->Repetitions(9)->ReportAggregatesOnly(true);

void SendMouse(QWidget& widget, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons) {
    QMouseEvent event(type, pos, widget.mapToGlobal(pos),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// A 15-band Mic A EQ with every band away from flat; band 9 is grabbed and swept up and down.
void BM_DragStep(benchmark::State& state) {
    // Kept hidden, so that the step's own repaint goes nowhere and only the image below is painted; a
    // hidden widget gets its resize event on show, so it is delivered here.
    CEqPanel panel;
    panel.resize(kWidth, kHeight);
    QResizeEvent resize(panel.size(), QSize());
    QApplication::sendEvent(&panel, &resize);
    panel.SetEqSet(0);
    for (int b = 0; b < panel.BandCount(); ++b) panel.SetBandGain(b, (b % 5) * 2.5 - 5);
    panel.SetBandType(2, 3);
    panel.SetBandType(13, 5);
    const EqPanelBand& band = panel.Band(kDraggedBand);
    const QPoint grab(panel.Plot().left + band.markerX, panel.Plot().top + band.markerY);
    SendMouse(panel, QEvent::MouseButtonPress, grab, Qt::LeftButton);

    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    int step = 0;
    for (auto _ : state) {
        const int offset = (step++ % 200) - 100;
        SendMouse(panel, QEvent::MouseMove, grab + QPoint(offset, offset * 2), Qt::LeftButton);
        QPainter painter(&image);
        panel.Render(painter);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    SendMouse(panel, QEvent::MouseButtonRelease, grab, Qt::NoButton);
}
BENCHMARK(BM_DragStep)->Repetitions(9)->ReportAggregatesOnly(true);

// Prints the drag step's median against the 2 ms budget and against the fill's median.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.aggregate_name != "median") continue;
            const double ns = run.GetAdjustedRealTime() * Scale(run.time_unit);
            medians_[run.run_name.function_name] = ns;
        }
        const auto drag = medians_.find("BM_DragStep"), fill = medians_.find("BM_ImageFill");
        if (drag == medians_.end() || fill == medians_.end()) return;
        std::printf(
            "drag step median %.3f ms: %.2f of the 2 ms budget, %.1f x a plain %dx%d fill (%.3f ms)\n",
            drag->second / 1e6, drag->second / kBudgetNs, drag->second / fill->second, kWidth, kHeight,
            fill->second / 1e6);
    }

  private:
    static double Scale(benchmark::TimeUnit unit) {
        switch (unit) {
            case benchmark::kSecond:
                return 1e9;
            case benchmark::kMillisecond:
                return 1e6;
            case benchmark::kMicrosecond:
                return 1e3;
            default:
                return 1;
        }
    }
    std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
