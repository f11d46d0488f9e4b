#pragma once
// The editor's side of LinkEvents: messages of the link threads and the synchronisation workers are
// delivered on the UI thread as linkMessage(message, wParam, lParam) — posted (queued) or sent
// (blocking until handled); the parameter-error box is shown there and the caller waits for it.
#include <QObject>

#include "core/link/link_events.h"

namespace dsptune {

class QtLinkEvents : public QObject, public LinkEvents {
    Q_OBJECT
  public:
    // Lives on the thread that creates it (the UI thread).
    explicit QtLinkEvents(QObject* parent = nullptr);

    void Post(int message, intptr_t wParam, intptr_t lParam) override;
    void Send(int message, intptr_t wParam, intptr_t lParam) override;
    void ShowParameterError(const std::string& text) override;

  signals:
    void linkMessage(int message, qintptr wParam, qintptr lParam);

  private:
    // Runs work on the UI thread: queued, or blocking unless already there.
    void Deliver(std::function<void()> work, bool wait);
};

}  // namespace dsptune
