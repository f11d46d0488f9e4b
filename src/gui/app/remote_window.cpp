/*
 * Hands the application's windows a factory that runs later, when the remote window is wanted, and
 * gives the new dialog callbacks for what it needs from the shell.
 */
#include "gui/app/remote_window.h"

#include "gui/app/modeless_windows.h"
#include "gui/app/notice_window.h"
#include "gui/app/tuner_view.h"
#include "gui/shared/user_prompts.h"
#include "gui/settings/remote_dlg.h"

namespace dsptune {

void RegisterRemoteWindow(CTunerView& view, Session& session) {
    // The factory holds references to view and session, so both must outlive its last call; owner
    // arrives with the call and parents the dialog and its prompts.
    ShellWindows().registerFactory(kRemoteWindow, [&view, &session](int, QWidget* owner) -> QWidget* {
        RemoteDlgShell shell{
            .notice = [](const QString& text, int milliseconds) { ShowNotice(text, milliseconds); },
            .chooseFile = [owner](bool save) { return ChooseRemoteFile(owner, save); },
            .warn = [owner](const QString& text,
                            const QString& title) { Prompt(owner, text, title, QMessageBox::Warning); },
        };
        auto* dialog = new CRemoteDlg(session, std::move(shell), owner);
        QObject::connect(&view, &CTunerView::remoteProgress, dialog, &CRemoteDlg::onRemoteProgress);
        return dialog;
    });
}

}  // namespace dsptune
