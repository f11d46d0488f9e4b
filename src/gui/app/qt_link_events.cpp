/*
 * Carries session events over to the thread this object lives on. Post queues the work and
 * returns; Run also waits for it to finish, using a flag, a mutex and a condition variable that
 * Stop can release.
 */
#include "gui/app/qt_link_events.h"

#include <QApplication>
#include <QThread>
#include <memory>

#include "gui/shared/user_prompts.h"

namespace dsptune {

QtLinkEvents::QtLinkEvents(QObject* parent) : QObject(parent) {}

QtLinkEvents::~QtLinkEvents() {
    Stop();
}

void QtLinkEvents::Stop() {
    std::lock_guard guard(lock_);
    // Set under the lock so that a waiter cannot miss it between testing its condition and going
    // to sleep.
    stopped_ = true;
    handled_.notify_all();
}

void QtLinkEvents::Post(std::function<void()> work) {
    QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
}

void QtLinkEvents::Run(std::function<void()> work) {
    // On the object's own thread the work runs directly: queueing it and then waiting would block
    // the very loop that has to run it.
    if (QThread::currentThread() == thread()) {
        work();
        return;
    }
    // Shared ownership, because after Stop the waiter may return before the queued work runs and
    // sets the flag.
    auto done = std::make_shared<bool>(false);
    Post([this, work = std::move(work), done] {
        work();
        std::lock_guard guard(lock_);
        *done = true;
        handled_.notify_all();
    });
    std::unique_lock guard(lock_);
    // All waiters share one condition variable, so each checks its own flag after waking.
    handled_.wait(guard, [&] { return *done || stopped_; });
}

void QtLinkEvents::SyncFinished(const SyncFinishedEvent& event) {
    Post([this, event] { emit syncFinished(event); });
}

void QtLinkEvents::HostTimeout() {
    Post([this] { emit hostTimedOut(); });
}

void QtLinkEvents::HostBusy() {
    Post([this] { emit hostBusy(); });
}

void QtLinkEvents::RemoteProgress(uint8_t value) {
    Run([this, value] { emit remoteProgress(value); });
}

void QtLinkEvents::ParameterError(const ParameterErrorReport& report) {
    // The text is built before queueing, so the work needs no reference to the caller's report,
    // even if Stop lets the caller go early.
    const QString text = ParameterErrorText(report);
    Run([text] {
        Prompt(QApplication::activeWindow(), text, QStringLiteral("Error"), QMessageBox::Critical);
    });
}

void QtLinkEvents::PlugEvent(uint8_t function, uint32_t value) {
    Post([this, function, value] { emit plugEvent(function, value); });
}

void QtLinkEvents::PlugJob(PlugJobKind kind, uint32_t value) {
    Post([this, kind, value] { emit plugJob(kind, value); });
}

QString ParameterErrorText(const ParameterErrorReport& report) {
    return QString::asprintf("参数错误,代码0x:%02X,指令1:0x%02X,指令2:0x%02X ", report.code,
                             report.instruction1, report.instruction2);
}

}  // namespace dsptune
