/*
 * Waits for one key code and then closes itself. It starts with a Cancel button and an empty code
 * field; showCode fills the field, swaps Cancel for Close and starts the closing timer. learned_
 * separates the two phases: it decides whether a rejection counts as giving up and whether the
 * closing notice is shown.
 */
#include "gui/settings/remote_study_dlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "core/settings/remote_keys.h"
#include "gui/shared/language.h"
#include "gui/widgets/control_id.h"

namespace dsptune {
namespace {

constexpr TextPair kTitle{"学习中……", "Learning"};
constexpr TextPair kPromptText{"请您按下遥控器上的对应的按键", "Key code:"};
constexpr TextPair kClosingNotice{"窗口将自动关闭", "Window will be closed!"};
constexpr TextPair kCancelText{"放弃学习", "Cancel"};
constexpr TextPair kCloseText{"关闭", "Close"};
constexpr int kCodeWidth = 60;

}  // namespace

CRemoteStudyDlg::CRemoteStudyDlg(const RemoteKey& key, QWidget* parent)
    : QDialog(parent),
      key_(key),
      learning_(TagControl(new QLabel(this), kLearningText)),
      prompt_(TagControl(new QLabel(this), kPrompt)),
      closing_(TagControl(new QLabel(this), kClosingText)),
      code_(TagControl(new QLineEdit(this), kCode)),
      cancel_(TagControl(new QPushButton(this), kCancelId)),
      close_(TagControl(new QPushButton(this), kCloseId)),
      closeTimer_(new QTimer(this)) {
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(240, 250, 255));
    setPalette(background);

    code_->setReadOnly(true);
    code_->setFixedWidth(kCodeWidth);
    close_->hide();
    closeTimer_->setObjectName(QStringLiteral("closeTimer"));
    closeTimer_->setSingleShot(true);
    closeTimer_->setInterval(kAutoCloseMs);
    // The timer and the Close button end in accept, which bypasses reject and so never emits
    // abandoned.
    connect(closeTimer_, &QTimer::timeout, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &CRemoteStudyDlg::reject);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(learning_, 0, 0, 1, 2);
    layout->addWidget(prompt_, 1, 0);
    layout->addWidget(code_, 1, 1, Qt::AlignLeft);
    layout->addWidget(closing_, 2, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel_);
    buttons->addWidget(close_);
    layout->addLayout(buttons, 3, 0, 1, 2);

    connect(&LanguageNotifier::Instance(), &LanguageNotifier::languageChanged, this,
            &CRemoteStudyDlg::retranslate);
    retranslate();
}

// Shows the low byte as two digits: 5 becomes "05" and 0x1A5 becomes "A5". learned_ is set first,
// so closing the window from here on no longer abandons the learn. A second call would replace the
// code and start the closing delay again.
void CRemoteStudyDlg::showCode(int code) {
    learned_ = true;
    code_->setText(QString::asprintf("%02X", unsigned(code & 0xFF)));
    cancel_->hide();
    close_->show();
    closing_->setText(Tr(kClosingNotice));
    closeTimer_->start();
}

// Cancel, Escape and the close box all arrive here, since QDialog routes the last two to reject.
// The signal goes out before the dialog closes.
void CRemoteStudyDlg::reject() {
    if (!learned_) emit abandoned();
    QDialog::reject();
}

void CRemoteStudyDlg::retranslate() {
    setWindowTitle(Tr(kTitle));
    learning_->setText(Tr(key_.learning));
    prompt_->setText(Tr(kPromptText));
    // Before a code has come the label is left alone, so a language change does not announce a
    // closing that is not due.
    if (learned_) closing_->setText(Tr(kClosingNotice));
    cancel_->setText(Tr(kCancelText));
    close_->setText(Tr(kCloseText));
    apply_language_table(this, kDialogId);
}

}  // namespace dsptune
