#pragma once
// The editor's side of SessionEvents: every event of the link threads and the synchronisation workers
// becomes one Qt signal, emitted on the UI thread. Queued events return at once; the synchronous ones
// (remote progress, the parameter-error box) return once the UI thread has handled them — or at once
// after Stop, which the owner calls before it closes the session, so that no link thread stays held up
// by a UI thread that waits for it.
#include <QObject>
#include <QString>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "core/state/session_events.h"

namespace dsptune {

class QtLinkEvents : public QObject, public SessionEvents {
    Q_OBJECT
  public:
    // Lives on the thread that creates it (the UI thread).
    explicit QtLinkEvents(QObject* parent = nullptr);
    ~QtLinkEvents() override;

    // From now on no event waits for the UI thread, and the ones waiting are let go.
    void Stop();

    void SyncFinished(const SyncFinishedEvent& event) override;
    void HostTimeout() override;
    void HostBusy() override;
    void RemoteProgress(uint8_t value) override;
    void ParameterError(const ParameterErrorReport& report) override;
    void PlugEvent(uint8_t function, uint32_t value) override;
    void PlugJob(PlugJobKind kind, uint32_t value) override;

  signals:
    // 1002: a full read or write ended.
    void syncFinished(const dsptune::SyncFinishedEvent& event);
    // 1003: the TCP watchdog closed a silent link.
    void hostTimedOut();
    // 1007: the TCP host serves another client.
    void hostBusy();
    // 1001: remote learning progress.
    void remoteProgress(int value);
    // 3024: the plug controller's event; 3025: a plug worker's report.
    void plugEvent(uint8_t function, uint32_t value);
    void plugJob(dsptune::PlugJobKind kind, uint32_t value);

  private:
    void Post(std::function<void()> work);
    // Runs work on the UI thread and waits for it, unless stopped.
    void Run(std::function<void()> work);

    std::mutex lock_;
    std::condition_variable handled_;
    bool stopped_ = false;
};

// "参数错误,代码0x:1A,指令1:0x09,指令2:0x85 ": the processor refused a parameter.
QString ParameterErrorText(const ParameterErrorReport& report);

}  // namespace dsptune
