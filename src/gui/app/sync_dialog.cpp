/*
 * Keeps one synchronisation dialog at a time in g_sync and opens and closes it through free
 * functions. ShowSyncDialog creates it and its single-shot timer starts with it; CloseSyncDialog
 * ends it early, otherwise the timer runs expire(), which adds an error box and emits timedOut.
 * Closing goes through the finished signal, where the timer is stopped and g_sync cleared.
 */
#include "gui/app/sync_dialog.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include "core/link/link_state.h"
#include "gui/shared/language.h"
#include "gui/widgets/control_id.h"

namespace dsptune {
namespace {

// Also becomes null when an owner deletes the dialog as its child without closing it.
QPointer<CSyncDlg> g_sync;

constexpr TextPair kTitle = {"同步过程", "Synchronize"};
constexpr TextPair kWaiting = {"当前正在与机器同步数据,请稍候......", "Please wait a moment……"};
constexpr char kTimeoutText[] = "发生错误，与设备数据同步超时……";
constexpr char kErrorTitle[] = "错误";

void ShowTimeoutBox(QWidget* owner) {
    auto* box = new QMessageBox(QMessageBox::Critical, QString::fromUtf8(kErrorTitle),
                                QString::fromUtf8(kTimeoutText), QMessageBox::Ok, owner);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once, so expire() goes on to emit timedOut while the box is still up.
    box->open();
}

}  // namespace

CSyncDlg::CSyncDlg(const QString& text, QWidget* parent)
    : QDialog(parent),
      text_(new QLabel(text.isEmpty() ? Tr(kWaiting) : text, this)),
      progress_(new QProgressBar(this)),
      timeout_(new QTimer(this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(Tr(kTitle));
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(240, 250, 255));
    setPalette(background);

    TagControl(text_, kTextId);
    text_->setWordWrap(true);
    TagControl(progress_, kProgressId);
    progress_->setTextVisible(false);
    progress_->setRange(0, 0);  // a running marquee
    progress_->setCursor(Qt::WaitCursor);
    setCursor(Qt::WaitCursor);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addWidget(progress_);
    setMinimumWidth(320);

    // Timer 110: the procedure took too long.
    timeout_->setSingleShot(true);
    connect(timeout_, &QTimer::timeout, this, &CSyncDlg::expire);
    timeout_->start(kTimeoutMs);
    // Closed by any route: the timeout stops and the next request creates a new dialog.
    connect(this, &QDialog::finished, this, [this] {
        timeout_->stop();
        // WA_DeleteOnClose deletes later, from the event loop; until then g_sync would still point
        // to the closed dialog and a new request would only raise that one.
        if (g_sync == this) g_sync = nullptr;
    });
}

QString CSyncDlg::text() const {
    return text_->text();
}

void CSyncDlg::expire() {
    // Read before close(), which schedules this dialog's deletion; the box belongs to the owner
    // and so outlives the dialog.
    QWidget* owner = parentWidget();
    close();
    ShowTimeoutBox(owner);
    emit SyncDialogNotifier::Instance().timedOut();
}

void ShowSyncDialog(const QString& text, QWidget* owner) {
    if (!g_sync) {
        g_sync = new CSyncDlg(text, owner);
        g_sync->show();
    }
    g_sync->raise();
    g_sync->activateWindow();
}

void CloseSyncDialog() {
    if (g_sync) g_sync->close();
}

bool IsSyncDialogShown() {
    return g_sync != nullptr;
}

CSyncDlg* SyncDialog() {
    return g_sync;
}

SyncDialogNotifier& SyncDialogNotifier::Instance() {
    static SyncDialogNotifier notifier;
    return notifier;
}

}  // namespace dsptune
