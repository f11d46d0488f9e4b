#pragma once
// How the link threads and the synchronisation workers talk upward to whoever owns the connection
// (the editor's main view, the CLI, a test). Implementations must be callable from any thread.
#include <cstdint>
#include <string>

namespace dsptune {

enum LinkMessage : int {
    kMsgRemoteProgress = 1001,  // remote learning progress, wParam the value byte (sent synchronously)
    kMsgSyncDone = 1002,        // full read (wParam 0) or full write (wParam 1) ended
    kMsgHostTimeout = 1003,     // the TCP watchdog gave up
    kMsgHostBusy = 1007,        // the host serves another client
};

class LinkEvents {
  public:
    virtual ~LinkEvents() = default;
    // Queued delivery; returns at once.
    virtual void Post(int message, intptr_t wParam, intptr_t lParam) = 0;
    // Synchronous delivery: returns once the owner has handled the message.
    virtual void Send(int message, intptr_t wParam, intptr_t lParam) = 0;
    // Shows the parameter-error box (title "Error", OK) and returns when it is closed.
    virtual void ShowParameterError(const std::string& text) = 0;
};

}  // namespace dsptune
