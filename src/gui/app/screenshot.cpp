#include "gui/app/screenshot.h"

#include <QApplication>
#include <QPixmap>
#include <array>
#include <cstdio>
#include <memory>
#include <utility>

#include "core/dsp/input_source_layout.h"
#include "gui/app/main_frame.h"
#include "gui/app/master_table.h"
#include "gui/app/modeless_windows.h"
#include "gui/app/ribbon_layout.h"
#include "gui/app/sync_dialog.h"
#include "gui/app/tuner_view.h"
#include "gui/shared/editor_page.h"
#include "gui/widgets/ribbon_bar.h"

namespace dsptune {
namespace {

struct NamedPage {
    const char* name;
    int kind;
};
constexpr std::array<NamedPage, 5> kPages{{
    {"input", kEditorChannel},
    {"output", kEditorOutput},
    {"effect", kEditorEffect},
    {"speakers", kEditorSpeakers},
    {"record", kEditorRecord},
}};

// The window a command opens; the input-source command opens one of two by the device's extras.
struct NamedWindow {
    const char* name;
    int command;
    std::array<int, 2> windows;
};
constexpr std::array<NamedWindow, 4> kWindows{{
    {"features", kFeaturesId, {kFeaturesWindow, 0}},
    {"remote", kRemoteId, {kRemoteWindow, 0}},
    {"settings", kMachineSettingsId, {kMachineSettingsWindow, 0}},
    {"input", kInputSourceId, {kInputSourceDialog, kInputSettingsDialog}},
}};

// The output page comes with its ribbon category, as when the user picks it; the others are shown
// in the view as their page tabs do.
void ShowPage(CMainFrame& frame, int page) {
    if (page == kEditorOutput)
        frame.ribbon().setActiveCategory(kOutputCategory);
    else if (page != 0)
        frame.view().ShowEditor(page, 0);
}

// The window the command opened, as the user would open it; the main window when there is none.
QWidget& ShowWindow(CMainFrame& frame, int command) {
    for (const NamedWindow& named : kWindows) {
        if (named.command != command) continue;
        frame.view().onCommand(command);
        for (int id : named.windows)
            if (QWidget* window = id != 0 ? ShellWindows().find(id) : nullptr) return *window;
    }
    return frame;
}

// Once the events already posted (layouts of the windows just refreshed or shown) are handled, the
// window is drawn into the picture.
void WriteAndExit(QWidget& shown, const QString& path) {
    QMetaObject::invokeMethod(
        &shown,
        [&shown, path] {
            QCoreApplication::sendPostedEvents();
            const bool written = shown.grab().save(path, "PNG");
            if (!written) std::fprintf(stderr, "dsptune: cannot write %s\n", qPrintable(path));
            QApplication::exit(written ? 0 : 1);
        },
        Qt::QueuedConnection);
}

}  // namespace

int ScreenshotPageKind(const QString& name) {
    for (const NamedPage& page : kPages)
        if (name == QLatin1String(page.name)) return page.kind;
    return 0;
}

int ScreenshotWindowCommand(const QString& name) {
    for (const NamedWindow& window : kWindows)
        if (name == QLatin1String(window.name)) return window.command;
    return 0;
}

void CaptureWhenReady(CMainFrame& frame, const QString& path, int page, int windowCommand) {
    auto taken = std::make_shared<bool>(false);
    auto capture = [&frame, path, page, windowCommand, taken] {
        if (std::exchange(*taken, true)) return;
        ShowPage(frame, page);
        WriteAndExit(ShowWindow(frame, windowCommand), path);
    };
    CTunerView& view = frame.view();
    QObject::connect(&view, &CTunerView::synchronized, &frame, capture);
    // The mismatch box is modal: the picture is taken while it waits, and leaving ends its loop too.
    QObject::connect(&view, &CTunerView::versionMismatch, &frame, capture);
    QObject::connect(&view, &CTunerView::connectAttempted, &frame, [capture](bool connected) {
        if (!connected) capture();
    });
    // A device that stops answering during the read: the picture is taken when the dialog gives up.
    QObject::connect(&SyncDialogNotifier::Instance(), &SyncDialogNotifier::timedOut, &frame, capture);
}

}  // namespace dsptune
