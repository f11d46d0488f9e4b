/*
 * Shows a modal progress window for one plug operation and tracks whether it is already ending.
 * The constructor starts two timers, one that moves the bar and one that ends the wait, and renew
 * restarts both. The window closes either through stop, which emits stopRequested for the owner,
 * or through the two close methods, which do not. These paths share ending_: once it is set, a
 * renewal does nothing and an abort is a plain close.
 */
#include "gui/plugs/wait_dlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "gui/plugs/plug_ids.h"
#include "gui/plugs/plug_style.h"
#include "gui/shared/language.h"
#include "gui/widgets/control_id.h"

namespace dsptune {
namespace {

constexpr TextPair kTitle{"请稍等", "Please wait"};
constexpr char kAbortText[] = "强行中止";
constexpr int kStepPercent = 10;
constexpr int kMessageWidth = 300;

}  // namespace

const QColor CWaitDlg::kBlue(0, 0, 255);
const QColor CWaitDlg::kRed(255, 0, 0);

CWaitDlg::CWaitDlg(const PlugOperation& operation, QWidget* parent)
    : QDialog(parent),
      operation_(operation),
      message_(TagControl(new QLabel(operation.text, this), plug_ids::kWaitMessage)),
      progress_(TagControl(new QProgressBar(this), plug_ids::kWaitProgress)),
      step_(new QTimer(this)),
      timeout_(new QTimer(this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    SetSmallWindowBackground(this);
    setWindowTitle(Tr(kTitle));
    setMessage(operation.text, kBlue);
    message_->setWordWrap(true);
    message_->setMinimumWidth(kMessageWidth);
    progress_->setRange(0, 100);
    progress_->setValue(0);
    progress_->setTextVisible(false);
    auto* abort = TagControl(new QPushButton(QString::fromUtf8(kAbortText), this), plug_ids::kWaitAbort);
    abort->setAutoDefault(false);
    connect(abort, &QPushButton::clicked, this, &CWaitDlg::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(abort);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(message_);
    layout->addWidget(progress_);
    layout->addLayout(buttons);

    // The modulus is one step above 100 so that the full bar shows before it wraps: 90 gives 100,
    // then 110 % 110 gives 0. One round takes 11 ticks, about 1.65 s, and does not measure real
    // progress.
    connect(step_, &QTimer::timeout, this,
            [this] { progress_->setValue((progress_->value() + kStepPercent) % (100 + kStepPercent)); });
    step_->start(kStepMs);
    timeout_->setSingleShot(true);
    connect(timeout_, &QTimer::timeout, this, [this] {
        // This closes the dialog, but WA_DeleteOnClose deletes it later through the event loop, so
        // timedOut can still be emitted afterwards.
        stop();
        emit timedOut();
    });
    timeout_->start(kTimeoutMs);
}

QString CWaitDlg::message() const {
    return message_->text();
}

QColor CWaitDlg::messageColour() const {
    return message_->palette().color(QPalette::WindowText);
}

int CWaitDlg::progress() const {
    return progress_->value();
}

// Gives the whole interval, not the time left: 30000 at first, 20000 after renew.
int CWaitDlg::timeout() const {
    return timeout_->isActive() ? timeout_->interval() : 0;
}

void CWaitDlg::setMessage(const QString& text, const QColor& colour) {
    message_->setText(text);
    QPalette palette = message_->palette();
    palette.setColor(QPalette::WindowText, colour);
    message_->setPalette(palette);
}

void CWaitDlg::renew() {
    if (ending_) return;
    step_->start(kStepMs);
    timeout_->start(kRenewedTimeoutMs);
}

// With ending_ set, an abort during the last second closes the window without a stop request. The
// single shot is bound to this, so it is dropped if the window is deleted first.
void CWaitDlg::closeAfterSecond() {
    if (ending_) return;
    ending_ = true;
    step_->stop();
    timeout_->stop();
    progress_->setValue(100);
    QTimer::singleShot(kCloseDelayMs, this, [this] { QDialog::accept(); });
}

void CWaitDlg::closeNow() {
    ending_ = true;
    step_->stop();
    timeout_->stop();
    QDialog::accept();
}

void CWaitDlg::reject() {
    if (!ending_)
        stop();
    else
        QDialog::reject();
}

// ending_ is set before the signal goes out, so an owner that calls renew or closeAfterSecond from
// its slot changes nothing.
void CWaitDlg::stop() {
    ending_ = true;
    step_->stop();
    timeout_->stop();
    emit stopRequested(operation_);
    QDialog::reject();
}

}  // namespace dsptune
