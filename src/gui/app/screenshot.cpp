#include "gui/app/screenshot.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPixmap>
#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <utility>

#include "core/dsp/input_source_layout.h"
#include "gui/app/main_frame.h"
#include "gui/app/master_table.h"
#include "gui/app/modeless_windows.h"
#include "gui/app/ribbon_layout.h"
#include "gui/app/sync_dialog.h"
#include "gui/app/tuner_view.h"
#include "gui/plugs/dialog_home_theater.h"
#include "gui/plugs/dlg_zwave_light.h"
#include "gui/plugs/dlg_zwave_list.h"
#include "gui/plugs/remote_learn_dlg.h"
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

// A view of the plug control window: one of its pages, or the dimmer window it opens.
enum class PlugView { kNone, kList, kScenes, kLearn, kDimmer };

// The id of a window the plug control command opens in one of its views.
constexpr int PlugViewId(PlugView view) {
    return kPlugControlId | int(view) << 16;
}

// The window a command opens; the input-source command opens one of two by the device's extras. The
// id names the entry: the command, or for a plug view the command with the view.
struct NamedWindow {
    const char* name;
    int id;
    int command;
    std::array<int, 2> windows;
    PlugView view = PlugView::kNone;
};
constexpr std::array<NamedWindow, 8> kWindows{{
    {"features", kFeaturesId, kFeaturesId, {kFeaturesWindow, 0}},
    {"remote", kRemoteId, kRemoteId, {kRemoteWindow, 0}},
    {"settings", kMachineSettingsId, kMachineSettingsId, {kMachineSettingsWindow, 0}},
    {"input", kInputSourceId, kInputSourceId, {kInputSourceDialog, kInputSettingsDialog}},
    {"plugs", PlugViewId(PlugView::kList), kPlugControlId, {kPlugControlWindow, 0}, PlugView::kList},
    {"plug-scenes",
     PlugViewId(PlugView::kScenes),
     kPlugControlId,
     {kPlugControlWindow, 0},
     PlugView::kScenes},
    {"plug-learn", PlugViewId(PlugView::kLearn), kPlugControlId, {kPlugControlWindow, 0}, PlugView::kLearn},
    {"dimmer", PlugViewId(PlugView::kDimmer), kPlugControlId, {kPlugControlWindow, 0}, PlugView::kDimmer},
}};
// Time the plug window's synchronisation may take before its picture is taken anyway.
constexpr int kPlugSyncWaitMs = 10000;
constexpr int kPlugSyncPollMs = 100;

// The output page comes with its ribbon category, as when the user picks it; the others are shown
// in the view as their page tabs do.
void ShowPage(CMainFrame& frame, int page) {
    if (page == kEditorOutput)
        frame.ribbon().setActiveCategory(kOutputCategory);
    else if (page != 0)
        frame.view().ShowEditor(page, 0);
}

// The plug window in the view, once its plug data has been read: the page chosen, or the dimmer
// window of the first dimmer plug clicked on the plug list.
QWidget& ShowPlugView(CDialogHomeTheater& plugs, PlugView view) {
    if (view == PlugView::kScenes) plugs.showPage(CDialogHomeTheater::kScenePage);
    if (view == PlugView::kLearn) {
        plugs.showPage(CDialogHomeTheater::kLearnPage);
        QComboBox* choice = plugs.learnPage()->plugs();
        if (choice->count() > 0) choice->setCurrentIndex(choice->count() - 1);
    }
    if (view != PlugView::kDimmer) return plugs;
    QListWidget* list = plugs.listPage()->list();
    for (int row = 0; row < list->count() && !plugs.dimmerWindow(); ++row)
        emit list->itemClicked(list->item(row));
    if (CDlgZwaveLight* dimmer = plugs.dimmerWindow()) return *dimmer;
    return plugs;
}

// The window the command opened, as the user would open it; the main window when there is none. then
// gets it once it is ready to be shown.
void ShowWindow(CMainFrame& frame, int windowId, const std::function<void(QWidget&)>& then) {
    for (const NamedWindow& named : kWindows) {
        if (named.id != windowId) continue;
        frame.view().onCommand(named.command);
        for (int id : named.windows) {
            QWidget* window = id != 0 ? ShellWindows().find(id) : nullptr;
            if (!window) continue;
            auto* plugs = qobject_cast<CDialogHomeTheater*>(window);
            if (!plugs) return then(*window);
            auto waited = std::make_shared<int>(0);
            auto* poll = new QTimer(plugs);
            QObject::connect(poll, &QTimer::timeout, plugs, [plugs, poll, waited, view = named.view, then] {
                *waited += kPlugSyncPollMs;
                // The window starts its synchronisation a moment after it opened.
                const bool started = *waited > CDialogHomeTheater::kSyncDelayMs + kPlugSyncPollMs;
                if ((!started || IsSyncDialogShown()) && *waited < kPlugSyncWaitMs) return;
                poll->stop();
                then(ShowPlugView(*plugs, view));
            });
            poll->start(kPlugSyncPollMs);
            return;
        }
    }
    then(frame);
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
        if (name == QLatin1String(window.name)) return window.id;
    return 0;
}

void CaptureWhenReady(CMainFrame& frame, const QString& path, int page, int windowCommand) {
    auto taken = std::make_shared<bool>(false);
    auto capture = [&frame, path, page, windowCommand, taken] {
        if (std::exchange(*taken, true)) return;
        ShowPage(frame, page);
        ShowWindow(frame, windowCommand, [path](QWidget& shown) { WriteAndExit(shown, path); });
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
