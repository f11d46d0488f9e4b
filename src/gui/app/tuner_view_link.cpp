// The main view's side of the device connection: timers 1, 3 and 4, the connected sequence, the end of
// a synchronisation and the device arrival and removal.
#include "core/link/opcodes.h"
#include "core/link/senders.h"
#include "core/link/trace.h"
#include "core/state/decode_image.h"
#include "core/state/model_rule.h"
#include "core/state/session.h"
#include "core/state/synchronize.h"
#include "gui/app/balloon.h"
#include "gui/app/master_controls.h"
#include "gui/app/mode_file_commands.h"
#include "gui/app/modeless_windows.h"
#include "gui/app/notice_window.h"
#include "gui/app/qt_link_events.h"
#include "gui/app/ribbon_layout.h"
#include "gui/app/sync_dialog.h"
#include "gui/app/tcp_connector.h"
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
constexpr TextPair kNoDeviceFound{"未找到设备!", "No device found!"};
constexpr TextPair kWorkingOffline{"离线工作：参数不发送到设备",
                                   "Working offline: nothing is sent to a device"};
constexpr TextPair kWriteOfflineQuestion{
    "设备已连接。是否把离线编辑的参数写入设备？\n是：写入离线参数；否：读取设备的参数。",
    "A device is connected. Write the parameters edited offline to it?\nYes: write the offline "
    "parameters; No: read the device's parameters."};
// After a complete synchronisation the view lets this much time pass before it reports it.
constexpr int kSettleAfterSyncMs = 150;

}  // namespace

void CTunerView::onConnectTimer() {
    switch (startConnection_.kind) {
        case StartConnection::Kind::kOffline:
            setOffline(true);
            emit connectAttempted(false);
            return;
        case StartConnection::Kind::kTcp:
            startAttemptPending_ = true;
            connector_->start(startConnection_.host);
            openWindow(kNetworkId);  // the attempt's progress, and its Cancel
            return;
        case StartConnection::Kind::kUsb:
            break;
    }
    const bool connected = bool(session_.Connect());
    if (connected) runConnectedSequence(5000);
    emit connectAttempted(connected);
}

void CTunerView::reportStartAttempt(bool connected) {
    if (std::exchange(startAttemptPending_, false)) emit connectAttempted(connected);
}

void CTunerView::setOffline(bool offline) {
    if (offline == offline_) return;
    if (!offline) {
        // Connecting ends offline work once the link is up (leaveOffline); a failed try keeps it.
        if (session_.link.networkMode) {
            connector_->start(session_.tcp().host());
            openWindow(kNetworkId);
        } else if (session_.Connect()) {
            runConnectedSequence(5000);
        } else {
            ShowNotice(Tr(kNoDeviceFound), 1100);
        }
        return;
    }
    if (session_.link.connected) {
        stopPollTimers();
        // Opcode 138 waits for the device's last reply: the link is closed on a session worker.
        session_.workers().Start([this] { session_.Close(true); });
    }
    offline_ = true;
    files_->setOffline(true);
    ShowNotice(Tr(kWorkingOffline), 1100);
    emit offlineChanged(true);
}

void CTunerView::leaveOffline() {
    offline_ = false;
    files_->setOffline(false);
    emit offlineChanged(false);
    if (AskYesNo(window(), Tr(kWriteOfflineQuestion), Tr(kInformation)))
        offlineToWrite_ = OfflineParameters{session_.device.image, session_.device.eqBlock};
}

// The read has checked the processor's protocol version and brought its identity; its image gives
// way to the offline one, which is then written as a loaded mode file is.
void CTunerView::writeOfflineParameters() {
    session_.device.image = offlineToWrite_->image;
    session_.device.eqBlock = offlineToWrite_->eqBlock;
    offlineToWrite_.reset();
    ApplyModelRule(session_.device);
    DecodeImage(session_);
    refreshAfterSynchronization();
    Trace("Start thread:SynchronizeData\n");
    StartSynchronizeWrite(session_);
    ShowSyncDialog({}, window());
}

void CTunerView::runConnectedSequence(int balloonMs) {
    if (offline_) leaveOffline();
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
            if (event.direction == SyncDirection::kRead && offlineToWrite_) return writeOfflineParameters();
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
    offlineToWrite_.reset();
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
    // A TCP connect under way (also a cancelled one, until it returns) keeps the link to itself.
    if (link.connected || connector_->busy()) return;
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
    connector_->cancel();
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
