#include "gui/app/screenshot.h"

#include <QApplication>
#include <QPixmap>
#include <QTimer>
#include <cstdio>

#include "gui/app/main_frame.h"
#include "gui/app/tuner_view.h"

namespace dsptune {
namespace {

// Time for the notice and balloon texts and the layout to settle before the picture is taken.
constexpr int kSettleMs = 400;

void Capture(CMainFrame& frame, const QString& path) {
    QTimer::singleShot(kSettleMs, &frame, [&frame, path] {
        const bool written = frame.grab().save(path, "PNG");
        if (!written) std::fprintf(stderr, "dsptune: cannot write %s\n", qPrintable(path));
        QApplication::exit(written ? 0 : 1);
    });
}

}  // namespace

void CaptureWhenReady(CMainFrame& frame, const QString& path) {
    CTunerView& view = frame.view();
    QObject::connect(
        &view, &CTunerView::synchronized, &frame, [&frame, path] { Capture(frame, path); },
        Qt::SingleShotConnection);
    QObject::connect(
        &view, &CTunerView::connectAttempted, &frame,
        [&frame, path](bool connected) {
            if (!connected) Capture(frame, path);
        },
        Qt::SingleShotConnection);
}

}  // namespace dsptune
