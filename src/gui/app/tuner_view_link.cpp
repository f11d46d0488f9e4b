// The main view's side of the device connection: timers 1, 3 and 4, the connected sequence, the
// link's messages and the device arrival and removal.
#include <QDateTime>
#include <chrono>
#include <thread>

#include "core/link/link_state.h"
#include "core/link/opcodes.h"
#include "core/link/senders.h"
#include "core/link/tcp_link.h"
#include "core/link/trace.h"
#include "core/link/usb_link.h"
#include "core/state/synchronize.h"
#include "gui/app/balloon.h"
#include "gui/app/master_controls.h"
#include "gui/app/mode_file_commands.h"
#include "gui/app/modeless_windows.h"
#include "gui/app/notice_window.h"
#include "gui/app/qt_link_events.h"
#include "gui/app/sync_dialog.h"
#include "gui/app/tuner_view.h"
#include "gui/app/user_prompts.h"
#include "gui/shared/language.h"

namespace dsptune {
namespace {

using namespace std::chrono_literals;

constexpr TextPair kInformation{"信息", "Information"};
constexpr TextPair kReadIncomplete{
    "读取设备参数不完整，已保留原有参数！未收到的数据块：",
    "Reading the device parameters was incomplete, the previous parameters are kept! "
    "Blocks not received: "};
constexpr TextPair kWarning{"警告", "Warning"};

}  // namespace

void CTunerView::onConnectTimer() {
    const bool connected = ConnectUsb() == 1;
    if (connected) runConnectedSequence(5000);
    emit connectAttempted(connected);
}

void CTunerView::runConnectedSequence(int balloonMs) {
    ShowBalloon(Tr(TextPair{"设备已连接，同步中……", "Device connected!"}), Tr(kInformation), balloonMs);
    connectNoticePending_ = true;
    Trace("Start thread:SynchronizeData\n");
    StartDelayReadSynchronizeData();
    ShowSyncDialog({}, window());
    statusTimer_.start(kStatusPollMs);
    pitchTimer_.start(kPitchRefreshMs);
}

void CTunerView::onStatusTimer() {
    const LinkState& link = Link();
    if (link.pollAllowed && link.connected && link.statusPollEnabled) SendBytes({op::kStatus, -1});
}

void CTunerView::stopPollTimers() {
    statusTimer_.stop();
    pitchTimer_.stop();
}

void CTunerView::closeConnection(bool notifyDevice) {
    if (Link().networkMode)
        CloseTcp(notifyDevice);
    else
        CloseUsb(notifyDevice);
}

void CTunerView::onLinkMessage(int message, qintptr wParam, qintptr) {
    switch (message) {
        case kMsgRemoteProgress:
            emit remoteProgress(int(wParam));
            break;
        case kMsgSyncDone:
            onSyncDone();
            break;
        case kMsgHostTimeout:
            Prompt(window(), Tr(TextPair{"主机超时，网络断开!", "Host timeout,Disconnected!"}),
                   window()->windowTitle(), QMessageBox::Warning);
            break;
        case kMsgHostBusy:
            CloseSyncDialog();
            ShowNotice(Tr(TextPair{"主机已连接其他设备，请先断开!", "Host is connected!"}), 3000);
            break;
        default:
            break;
    }
}

void CTunerView::refreshAfterSynchronization() {
    master_->refresh();
    if (page_) page_->refresh();
    ShellWindows().refreshAfterSynchronization();
    emit eqCommandsChanged();
}

void CTunerView::onSyncDone() {
    CloseSyncDialog();
    // The image, the EQ block and every window still hold what was there before the read.
    if (const SyncOutcome outcome = LastSynchronization(); outcome.result == SyncResult::kImageIncomplete) {
        Prompt(window(), Tr(kReadIncomplete) + QString::fromStdString(outcome.what), Tr(kWarning),
               QMessageBox::Warning);
        return;
    }
    if (ProtocolVersionMatches()) {
        StoreIntoPendingSlot(files_->takePendingSlot());
        refreshAfterSynchronization();
        std::this_thread::sleep_for(150ms);
        connectNoticePending_ = false;
        emit synchronized();
        return;
    }
    const QString text = QString::fromStdString(VersionMismatchText());
    closeConnection(true);
    stopPollTimers();
    emit versionMismatch();
    if (!mismatchBoxAllowed_) return;
    mismatchBoxAllowed_ = false;
    Prompt(window(), text, QStringLiteral("错误"), QMessageBox::Critical);
    mismatchBoxAllowed_ = true;
}

void CTunerView::onDeviceArrival() {
    LinkState& link = Link();
    if (link.connected) return;
    link.networkMode = false;
    if (ConnectUsb() != 1) return;
    ShellWindows().closeDeviceWindows();
    runConnectedSequence(4000);
}

void CTunerView::onDeviceRemoval(const std::string& path) {
    const LinkState& link = Link();
    if (!link.connected && link.networkMode) return;
    Trace("removed!\n");
    const QString open = QString::fromStdString(UsbDevicePath());
    if (open.isEmpty() || QString::fromStdString(path).compare(open, Qt::CaseInsensitive) != 0) return;
    StopUsbOnRemoval();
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
    closeConnection(true);
    JoinSynchronizationWorkers();
    LinkEvents* mine = events_;
    Link().events.compare_exchange_strong(mine, nullptr);
    RemoveBalloonIcon();
}

}  // namespace dsptune
