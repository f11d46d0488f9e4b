/*
 * Starts plug operations in the session and keeps the wait dialog in step with them. A start
 * method hands its command to the session, then requestDialog stores the operation and arms a
 * timer that opens or renews the dialog. Controller events arrive in onPlugEvent, where
 * OnPlugEvent decides on an action and this class applies it to the timer, the dialog, the notices
 * and the signals. Only setPlug checks the connection itself; the other start methods leave that
 * to their callers.
 */
#include "gui/plugs/plug_operations.h"

#include "core/link/trace.h"
#include "core/plugs/ir_key_file.h"
#include "core/plugs/plug_control.h"
#include "core/plugs/plug_operation.h"
#include "core/state/session.h"
#include "gui/plugs/plug_shell.h"
#include "gui/plugs/plug_window_texts.h"
#include "texts/plug_texts.h"

namespace dsptune {
namespace {

constexpr uint8_t kSendData = 0x13, kAddNode = 0x4A, kRemoveNode = 0x4B;
// The key number is added to the base: key 5 is learned with 197 and transmitted with 133. Keys 0
// to 31 keep the two ranges apart, 192 to 223 and 128 to 159.
constexpr int kLearnBase = 192, kTransmitBase = 128;
constexpr char kAdding[] = "添加设备……";
constexpr TextPair kRemoving{"删除设备", "Remove plug"};
constexpr char kLearning[] = "遥控学习操作";
constexpr char kTransmitting[] = "遥控操作";
constexpr char kTimedOut[] = "发生错误，操作超时……";

QColor PromptColourValue(PromptColour colour) {
    switch (colour) {
        case PromptColour::kPurple:
            return QColor(130, 0, 255);
        case PromptColour::kPink:
            return QColor(255, 0, 210);
        case PromptColour::kRed:
            return CWaitDlg::kRed;
        case PromptColour::kUnchanged:
            break;
    }
    // An invalid colour; onPlugEvent resolves kUnchanged itself and does not ask for it here.
    return {};
}

QString PairText(const PlugTextPair& text) {
    return QString::fromUtf8(text[size_t(LanguageIndex())]);
}

}  // namespace

CPlugOperations::CPlugOperations(Session& session, const PlugShell& shell, std::filesystem::path keyFolder,
                                 QWidget* owner)
    : QObject(owner), session_(session), shell_(shell), keyFolder_(std::move(keyFolder)), owner_(owner) {
    // A repeating timer would renew the dialog over and over.
    opening_.setSingleShot(true);
    connect(&opening_, &QTimer::timeout, this, &CPlugOperations::openDialog);
}

bool CPlugOperations::connectedOrNotice() const {
    if (session_.link.connected) return true;
    shell_.notice(Tr(plug_texts::kConnectFirst), plug_texts::kNoticeMs);
    return false;
}

void CPlugOperations::setPlug(int node, int value, const QString& text) {
    if (!connectedOrNotice()) return;
    set_plug(session_, uint8_t(node), uint8_t(value));
    requestDialog({text, kSendData, node, value}, kAfterSend);
}

void CPlugOperations::learnKey(int node, int key) {
    // Kept for onPlugEvent, which passes it to OnPlugEvent as learnKey.
    learningKey_ = key;
    set_plug(session_, uint8_t(node), uint8_t(kLearnBase + key));
    requestDialog({QString::fromUtf8(kLearning), kSendData, node, kLearnBase + key}, kAtOnce);
}

void CPlugOperations::transmitKey(int node, int key) {
    set_plug(session_, uint8_t(node), uint8_t(kTransmitBase + key));
    requestDialog({QString::fromUtf8(kTransmitting), kSendData, node, kTransmitBase + key}, kAfterSend);
}

void CPlugOperations::addPlug(const PlugRecord& record) {
    StartAddPlug(session_, EncodePlugRecord(record));
    // The exclusion runs first, so the dialog starts with the removal kind.
    requestDialog({QString::fromUtf8(kAdding), kRemoveNode, 0, 0}, kAtOnce);
}

void CPlugOperations::removePlug() {
    StartRemovePlug(session_);
    requestDialog({Tr(kRemoving), kRemoveNode, 0, 0}, kAtOnce);
}

// One slot and one timer: a second request within the delay replaces the first and restarts the
// wait. With no dialog open, setPlug at 0 and at 60 ms gives one dialog at 160 ms, with the second
// text.
void CPlugOperations::requestDialog(const PlugOperation& operation, int delayMs) {
    pending_ = operation;
    opening_.start(delayMs);
}

void CPlugOperations::openDialog() {
    if (dialog_) {
        dialog_->renew();
        return;
    }
    dialog_ = new CWaitDlg(pending_, owner_);
    // A prompt that arrived during the delay is set before the dialog is shown.
    if (keptPrompt_) dialog_->setMessage(keptPrompt_->first, keptPrompt_->second);
    keptPrompt_.reset();
    connect(dialog_, &CWaitDlg::stopRequested, this, &CPlugOperations::stop);
    connect(dialog_, &CWaitDlg::timedOut, this,
            [this] { shell_.notice(QString::fromUtf8(kTimedOut), plug_texts::kNoticeMs); });
    dialog_->show();
}

void CPlugOperations::stop(const PlugOperation& operation) {
    StopPlugOperation(session_, operation.kind);
    if (!operation.isLearning()) return;
    // Marks the abandoned key as not learned; value 197 leads back to key 5.
    SetIrKeyStatus(keyFolder_, operation.node, operation.value - kLearnBase, false);
    emit learnPageChanged();
}

void CPlugOperations::onPlugEvent(uint8_t function, uint32_t value) {
    Trace("ProcessZwaveMsg\n");
    const PlugOperationContext context{
        .dialogOpen = dialog_ != nullptr, .learnKey = learningKey_, .plugFolder = keyFolder_};
    const PlugEventAction action = OnPlugEvent(session_, context, function, value);
    // Comes before the prompt is handled, so an ended operation cannot open its dialog later and
    // its old prompt is dropped.
    if (action.endsOperation) {
        opening_.stop();
        keptPrompt_.reset();
    }
    if (action.prompt != PlugPrompt::kNone) {
        const QString text = PairText(PlugPromptText(action.prompt));
        const QColor colour = action.colour == PromptColour::kUnchanged
                                  ? (dialog_ ? dialog_->messageColour() : CWaitDlg::kBlue)
                                  : PromptColourValue(action.colour);
        if (dialog_)
            dialog_->setMessage(text, colour);
        else if (action.keepForOpening)
            keptPrompt_.emplace(text, colour);
    }
    if (dialog_ && action.closing == PlugClosing::kNow) dialog_->closeNow();
    // The message was set above, so the final text can be read during this second.
    if (dialog_ && action.closing == PlugClosing::kAfterSecond) dialog_->closeAfterSecond();
    if (action.timeoutNotice) shell_.notice(PairText(PlugSetTimeoutText()), plug_texts::kNoticeMs);
    if (action.refreshLearnPage) emit learnPageChanged();
    if (action.refreshPlugLists) emit plugListsChanged();
}

}  // namespace dsptune
