// The main view's side of the device connection: timers 1, 3 and 4, the connected sequence, the end of
// a synchronisation and the device arrival and removal.
#include "core/link/opcodes.h"
#include "core/link/senders.h"
#include "core/link/trace.h"
#include "core/state/session.h"
#include "core/state/synchronize.h"
#include "gui/app/balloon.h"
#include "gui/app/master_controls.h"
#include "gui/app/mode_file_commands.h"
#include "gui/app/modeless_windows.h"
#include "gui/app/qt_link_events.h"
#include "gui/app/sync_dialog.h"
#include "gui/app/tuner_view.h"
#include "gui/shared/user_prompts.h"
#include "gui/shared/language.h"
#include "texts/sync_outcome_text.h"
#include "texts/version_mismatch_text.h"

namespace dsptune {
namespace {

constexpr TextPair kInformation{"信息", "Information"};
constexpr TextPair kReadIncomplete{
    "读取设备参数不完整，已保留原有参数！未收到的数据块：",
    "Reading the device parameters was incomplete, the previous parameters are kept! "
    "Blocks not received: "};
constexpr TextPair kWriteIncomplete{
    "写入设备参数未完成，机器中的参数只写入了一部分，请重新载入文件！未确认的请求：",
    "Writing the device parameters was not completed, the device now holds a partly written "
    "parameter set, please load the file again! Request not acknowledged: "};
constexpr TextPair kNoAnswer{"设备没有应答，连接已断开!", "The device did not answer, disconnected!"};
constexpr TextPair kLinkLost{"与设备的连接已断开!", "The connection to the device was lost!"};
constexpr TextPair kWarning{"警告", "Warning"};
constexpr TextPair kError{"错误", "Error"};
// After a complete synchronisation the view lets this much time pass before it reports it.
constexpr int kSettleAfterSyncMs = 150;

}  // namespace

void CTunerView::onConnectTimer() {
    const bool connected = bool(session_.Connect());
    if (connected) runConnectedSequence(5000);
    emit connectAttempted(connected);
}

void CTunerView::runConnectedSequence(int balloonMs) {
    ShowBalloon(Tr(TextPair{"设备已连接，同步中……", "Device connected!"}), Tr(kInformation), balloonMs);
    connectNoticePending_ = true;
    Trace("Start thread:SynchronizeData\n");
    StartDelayReadSynchronizeData(session_);
    ShowSyncDialog({}, window());
    statusTimer_.start(kStatusPollMs);
    pitchTimer_.start(kPitchRefreshMs);
}

void CTunerView::onStatusTimer() {
    const LinkState& link = session_.link;
    if (link.pollAllowed && link.connected && link.statusPollEnabled)
        SendBytes(session_.transport(), {op::kStatus, -1});
}

void CTunerView::stopPollTimers() {
    statusTimer_.stop();
    pitchTimer_.stop();
}

void CTunerView::refreshWindows() {
    master_->refresh();
    if (page_) page_->refresh();
    ShellWindows().refreshAfterSynchronization();
    emit eqCommandsChanged();
}

void CTunerView::refreshAfterSynchronization() {
    refreshWindows();
    emit imageReplaced();
}

void CTunerView::onSyncDone(const SyncFinishedEvent& event) {
    CloseSyncDialog();
    const SyncOutcome& outcome = event.outcome;
    const QString what = QString::fromStdString(SyncOutcomeSubject(outcome));
    switch (outcome.result) {
        case SyncResult::kComplete:
            return finishSynchronization();
        case SyncResult::kImageIncomplete:
            // The image, the EQ block and every window still hold what was there before the read.
            return warn(Tr(kReadIncomplete) + what);
        case SyncResult::kNotAcknowledged:
            if (event.direction == SyncDirection::kWrite) return warn(Tr(kWriteIncomplete) + what);
            return dropConnection(Tr(kNoAnswer), false);
        case SyncResult::kVersionMismatch:
            return dropConnection(QString::fromStdString(VersionMismatchText(session_.device.identity)),
                                  true);
        case SyncResult::kNoAnswer:
            return dropConnection(Tr(kNoAnswer), false);
        case SyncResult::kLinkLost:
            return dropConnection(Tr(kLinkLost), false);
    }
}

// The device side first (the pending slot: opcode 3, the store delay, opcode 4), then every window, then
// the settling time before the synchronisation counts as done; the event loop runs meanwhile.
void CTunerView::finishSynchronization() {
    const auto report = [this] {
        refreshAfterSynchronization();
        QTimer::singleShot(kSettleAfterSyncMs, this, [this] {
            connectNoticePending_ = false;
            emit synchronized();
        });
    };
    if (!SelectPendingSlot(session_, files_->takePendingSlot())) return report();
    QTimer::singleShot(kSlotStoreDelay, this, [this, report] {
        StoreIntoCurrentSlot(session_);
        report();
    });
}

void CTunerView::warn(const QString& text) {
    Prompt(window(), text, Tr(kWarning), QMessageBox::Warning);
}

// Opcode 138 waits for the device's last reply, so the link is closed on a session worker and the box
// follows once it is closed. While one failure box is open, a second failure shows none.
void CTunerView::dropConnection(const QString& text, bool mismatch) {
    stopPollTimers();
    const bool showBox = failureBoxAllowed_;
    failureBoxAllowed_ = false;
    session_.workers().Start([this, text, mismatch, showBox] {
        session_.Close(true);
        QMetaObject::invokeMethod(
            this,
            [this, text, mismatch, showBox] {
                if (mismatch) emit versionMismatch();
                if (!showBox) return;
                Prompt(window(), text, mismatch ? QStringLiteral("错误") : Tr(kError), QMessageBox::Critical);
                failureBoxAllowed_ = true;
            },
            Qt::QueuedConnection);
    });
}

void CTunerView::onDeviceArrival() {
    LinkState& link = session_.link;
    if (link.connected) return;
    link.networkMode = false;
    if (!session_.Connect()) return;
    ShellWindows().closeDeviceWindows();
    runConnectedSequence(4000);
}

void CTunerView::onDeviceRemoval(const std::string& path) {
    const LinkState& link = session_.link;
    if (!link.connected && link.networkMode) return;
    Trace("removed!\n");
    const QString open = QString::fromStdString(session_.usb().DevicePath());
    if (open.isEmpty() || QString::fromStdString(path).compare(open, Qt::CaseInsensitive) != 0) return;
    session_.usb().StopOnRemoval();
    stopPollTimers();
    CloseSyncDialog();
    ShowBalloon(Tr(TextPair{"设备已断开!", "Device Disconnected!"}), Tr(kInformation), 5000);
}

bool CTunerView::confirmClose() {
    return files_->saveOnExit();
}

void CTunerView::shutdown() {
    connectTimer_.stop();
    stopPollTimers();
    watcher_.reset();
    // No link thread may stay held up by the UI thread while the link closes and the workers end.
    events_->Stop();
    session_.Close(true);
    JoinSynchronizationWorkers(session_);
    if (session_.events() == events_) session_.SetEvents(nullptr);
    RemoveBalloonIcon();
}

}  // namespace dsptune
