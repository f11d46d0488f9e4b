#include "gui/app/qt_link_events.h"

#include <QApplication>
#include <QThread>

#include "gui/app/user_prompts.h"

namespace dsptune {

QtLinkEvents::QtLinkEvents(QObject* parent) : QObject(parent) {}

void QtLinkEvents::Deliver(std::function<void()> work, bool wait) {
    if (wait && QThread::currentThread() == thread()) {
        work();
        return;
    }
    QMetaObject::invokeMethod(this, std::move(work),
                              wait ? Qt::BlockingQueuedConnection : Qt::QueuedConnection);
}

void QtLinkEvents::Post(int message, intptr_t wParam, intptr_t lParam) {
    Deliver([this, message, wParam, lParam] { emit linkMessage(message, wParam, lParam); }, false);
}

void QtLinkEvents::Send(int message, intptr_t wParam, intptr_t lParam) {
    Deliver([this, message, wParam, lParam] { emit linkMessage(message, wParam, lParam); }, true);
}

void QtLinkEvents::ShowParameterError(const std::string& text) {
    const QString shown = QString::fromStdString(text);
    Deliver(
        [shown] {
            Prompt(QApplication::activeWindow(), shown, QStringLiteral("Error"), QMessageBox::Critical);
        },
        true);
}

}  // namespace dsptune
