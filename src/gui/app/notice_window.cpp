/*
 * Shows short messages in a single shared window that closes itself. ShowNotice creates the window
 * when none is tracked, then sets the text and restarts the timer. The timer and the Close button
 * both end in close(), which emits finished and clears the tracking pointer before the deferred
 * deletion takes place.
 */
#include "gui/app/notice_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "gui/shared/language.h"
#include "gui/widgets/control_id.h"

namespace dsptune {
namespace {

QPointer<CNoticeDlg> g_notice;

constexpr TextPair kTitle = {"信息", "Information"};
constexpr TextPair kClose = {"关闭", "Close"};

}  // namespace

CNoticeDlg::CNoticeDlg(QWidget* parent) : QDialog(parent), text_(new QLabel(this)), timer_(new QTimer(this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Tr(kTitle));
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(240, 250, 255));
    setPalette(background);

    QFont font("宋体");
    font.setPixelSize(18);
    font.setWeight(QFont::Medium);
    text_->setFont(font);
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignCenter);
    text_->setMinimumSize(260, 60);
    TagControl(text_, kTextId);

    auto* close = TagControl(new QPushButton(Tr(kClose), this), kCloseId);
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addLayout(buttons);

    // Timer 900: the notice's time is up.
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &QDialog::close);
    // A closed notice is forgotten at once, although it is destroyed a little later.
    connect(this, &QDialog::finished, this, [this] {
        // Without this, a ShowNotice between closing and destruction would reuse a window about to
        // be deleted. The comparison keeps an old notice from clearing the pointer to its
        // successor.
        if (g_notice == this) g_notice = nullptr;
    });
}

void CNoticeDlg::showNotice(const QString& text, int milliseconds) {
    text_->setText(text);
    show();
    raise();
    // Starting a running timer restarts it: a 10000 ms notice shown 1000 ms into a 2500 ms one
    // closes 11000 ms after the first appeared.
    timer_->start(milliseconds);
}

QString CNoticeDlg::text() const {
    return text_->text();
}

int CNoticeDlg::timeout() const {
    return timer_->isActive() ? timer_->interval() : 0;
}

void ShowNotice(const QString& text, int milliseconds) {
    // Created without a parent, so the notice does not depend on the lifetime of whichever window
    // asked for it.
    if (!g_notice) g_notice = new CNoticeDlg;
    g_notice->showNotice(text, milliseconds);
}

CNoticeDlg* NoticeWindow() {
    return g_notice;
}

}  // namespace dsptune
