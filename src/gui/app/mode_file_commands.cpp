/*
 * Moves parameter sets between mode files, the session and the device. Opening loads a file into
 * the session, then either starts the write to the device behind the sync dialog or, offline,
 * calls the loadedOffline hook. Saving first tells a connected device to store its current slot
 * and then writes the file. A path joins the recent list only after its load or save succeeded.
 */
#include "gui/app/mode_file_commands.h"

#include <QApplication>
#include <QFileInfo>

#include "core/link/opcodes.h"
#include "core/link/senders.h"
#include "core/link/trace.h"
#include "core/state/mode_file.h"
#include "core/state/session.h"
#include "core/state/synchronize.h"
#include "gui/app/app_settings.h"
#include "gui/app/notice_window.h"
#include "gui/app/sync_dialog.h"
#include "gui/shared/user_prompts.h"
#include "gui/shared/language.h"
#include "texts/mode_file_text.h"

namespace dsptune {
namespace {

constexpr TextPair kConnectFirst{"请先连接设备!", "Please connect device!"};

void ShowFileError(QWidget* owner, const ModeFileError& error) {
    Prompt(owner, QString::fromStdString(ModeFileErrorText(error)), QStringLiteral("Can't write to file"),
           QMessageBox::Warning);
}

void ShowVersionNotSupported(QWidget* owner) {
    Prompt(owner, QString::fromUtf8(kModeFileVersionNotSupported), QStringLiteral("Info"),
           QMessageBox::Information);
}

}  // namespace

// Returns false only after the user has been shown a message, so callers simply stop.
bool CModeFileCommands::load(const QString& path) {
    const auto loaded = LoadModeFile(session_, path.toStdString());
    if (loaded) return true;
    const ModeFileError& error = loaded.failure();
    const bool otherVersion = error.kind == ModeFileError::Kind::kVersion;
    if (!otherVersion && QFileInfo(path).isReadable()) {
        // A file that opens but is too short for a whole parameter set: its own text, not the
        // open-error box.
        Prompt(owner_, QString::fromStdString(ModeFileErrorText(error)), QStringLiteral("Info"),
               QMessageBox::Information);
        return false;
    }
    if (!otherVersion) ShowFileError(owner_, error);
    ShowVersionNotSupported(owner_);
    return false;
}

// Offline work counts as usable, so the notice appears only when there is neither a connection nor
// offline mode.
bool CModeFileCommands::usableOrNotice() const {
    if (session_.link.connected || offline_) return true;
    ShowNotice(Tr(kConnectFirst), 1100);
    return false;
}

// Expects the file to be loaded into the session already, since the synchronisation is given
// nothing but the session.
void CModeFileCommands::startWrite() {
    if (offline_) {
        if (loadedOffline) loadedOffline();
        return;
    }
    Trace("Start thread:SynchronizeData\n");
    StartSynchronizeWrite(session_);
    ShowSyncDialog({}, owner_);
}

void CModeFileCommands::addRecent(const QString& path) {
    AddRecentFile(path);
    if (recentFilesChanged) recentFilesChanged();
}

void CModeFileCommands::open() {
    if (!usableOrNotice()) return;
    const QString path = ChooseModeFile(owner_, {false, {}});
    // An empty path means the chooser was cancelled; leaving here keeps the earlier pendingSlot_
    // untouched.
    if (path.isEmpty()) return;
    // Offline there is no slot to store into.
    pendingSlot_ = offline_ ? -1 : PendingSlotFromFileName(path.toStdString());
    // The slot was noted before the load so that it is in place when startWrite() runs; a failed
    // load therefore has to take it back.
    if (!load(path)) {
        // Nothing is written, so no slot may be stored either.
        pendingSlot_ = -1;
        return;
    }
    startWrite();
    addRecent(path);
}

// Shared by save() and the question on exit. The slot command goes out before the file is written,
// so a file error does not hold it back. Offline, the modified flag stays as it is and only the
// file is written.
void CModeFileCommands::storeAndWrite(const QString& path) {
    LinkState& link = session_.link;
    if (!offline_) {
        link.parametersModified = false;
        SendBytes(session_.transport(), {op::kStoreSlot, link.currentModeSlot.load(), -1});
    }
    if (const ModeFileResult saved = SaveModeFile(session_.device, path.toStdString()); !saved) {
        ShowFileError(owner_, saved.failure());
        return;
    }
    addRecent(path);
}

void CModeFileCommands::save() {
    if (!usableOrNotice()) return;
    const QString path = ChooseModeFile(owner_, {true, QStringLiteral("name")});
    if (path.isEmpty()) return;
    storeAndWrite(path);
}

void CModeFileCommands::openDocument(const QString& path) {
    const QFileInfo file(path);
    if (!file.exists()) {
        Prompt(owner_, QStringLiteral("文件不存在！"), QStringLiteral("文件打开错误"),
               QMessageBox::Information);
        return;
    }
    // The suffix test ignores case, so both .mode and .MODE pass. Another suffix, or having
    // neither a device nor offline mode, ends the call without a message.
    if (file.suffix().compare(QStringLiteral("mode"), Qt::CaseInsensitive) != 0 ||
        !(session_.link.connected || offline_))
        return;
    if (!load(path)) return;
    startWrite();
    addRecent(path);
}

// The result says whether closing may go on: true at once when nothing was modified, false only
// for Cancel.
bool CModeFileCommands::saveOnExit() {
    if (!session_.link.parametersModified) return true;
    const TextPair question{"参数已改动，请问是否需要保存?\r\n提示：保存成电脑文件并同时保存至机器的当前模式",
                            "parameter value is changed, do you want save it ?"};
    const TextPair title{"保存?", "Save?"};
    const auto answer = Prompt(owner_, Tr(question), Tr(title), QMessageBox::Question,
                               QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Cancel) return false;
    if (answer == QMessageBox::Yes) {
        const QString path = ChooseModeFile(owner_, {true, QStringLiteral("preset")});
        if (!path.isEmpty()) storeAndWrite(path);
    }
    return true;
}

// Reading the slot also clears it, so one opened file leads to at most one store; -1 means there
// is none.
int CModeFileCommands::takePendingSlot() {
    const int slot = pendingSlot_;
    pendingSlot_ = -1;
    return slot;
}

}  // namespace dsptune
