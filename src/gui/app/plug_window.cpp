/*
 * Connects the plug control window to the rest of the application. A registered factory builds it
 * with callbacks for notices, dialogs and questions, plus the key folder. Link events are
 * forwarded to whichever window is open at that moment.
 */
#include "gui/app/plug_window.h"

#include <QStandardPaths>

#include "core/plugs/ir_key_file.h"
#include "gui/app/modeless_windows.h"
#include "gui/app/notice_window.h"
#include "gui/app/qt_link_events.h"
#include "gui/app/sync_dialog.h"
#include "gui/shared/user_prompts.h"
#include "gui/plugs/dialog_home_theater.h"

namespace dsptune {
namespace {

std::filesystem::path g_folderOverride;

CDialogHomeTheater* PlugWindow() {
    // The cast gives nullptr both for no window and for one of another class, so callers need a
    // single test.
    return qobject_cast<CDialogHomeTheater*>(ShellWindows().find(kPlugControlWindow));
}

}  // namespace

std::filesystem::path PlugKeyFolder() {
    if (!g_folderOverride.empty()) return g_folderOverride;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Passing UTF-16 keeps folder names with characters outside the local 8-bit code page intact.
    return PlugFolder(documents.toStdU16String());
}

void OverridePlugKeyFolder(const std::filesystem::path& folder) {
    // A window that is already open keeps the folder it was built with; the change reaches the
    // next one created.
    g_folderOverride = folder;
}

void RegisterPlugWindow(Session& session, QtLinkEvents& events) {
    // The factory stays in the application-wide registry and holds the session by reference, so
    // the session must outlive any later opening of the window.
    ShellWindows().registerFactory(kPlugControlWindow, [&session](int, QWidget* owner) -> QWidget* {
        PlugShell shell{
            .notice = [](const QString& text, int milliseconds) { ShowNotice(text, milliseconds); },
            .showSyncDialog = [owner](const QString& text) { ShowSyncDialog(text, owner); },
            .closeSyncDialog = [] { CloseSyncDialog(); },
            .askYesNo = [owner](const QString& text) { return AskYesNo(owner, text, {}); },
            .inform = [owner](const QString& text,
                              const QString& title) { Prompt(owner, text, title, QMessageBox::Information); },
        };
        return new CDialogHomeTheater(session, std::move(shell), PlugKeyFolder(), owner);
    });
    // The window is looked up for each event rather than captured, since it may be closed and
    // reopened between events.
    QObject::connect(&events, &QtLinkEvents::plugEvent, &events, [](uint8_t function, uint32_t value) {
        if (CDialogHomeTheater* window = PlugWindow()) window->onPlugEvent(function, value);
    });
    QObject::connect(&events, &QtLinkEvents::plugJob, &events, [](dsptune::PlugJobKind kind, uint32_t value) {
        if (CDialogHomeTheater* window = PlugWindow()) window->onPlugJob(kind, value);
    });
}

}  // namespace dsptune
