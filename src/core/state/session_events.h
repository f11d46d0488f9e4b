#pragma once
// How a session talks upward to whoever owns it (the editor's main view, the CLI, a test): one
// function per event. The link threads and the synchronisation workers call them, so implementations
// must be callable from any thread. The editor's message numbers are given as names.
#include <cstdint>

#include "core/state/synchronize.h"

namespace dsptune {

enum class SyncDirection { kRead, kWrite };

// The end of a full read or a full write and how it ended.
struct SyncFinishedEvent {
    SyncDirection direction;
    SyncOutcome outcome;
};

// Opcode 10 from the processor: it refused a parameter.
struct ParameterErrorReport {
    uint8_t code;
    uint8_t instruction1;
    uint8_t instruction2;

    bool operator==(const ParameterErrorReport&) const = default;
};

class SessionEvents {
  public:
    virtual ~SessionEvents() = default;
    // 1002: a synchronisation worker ended. Queued delivery: returns at once.
    virtual void SyncFinished(const SyncFinishedEvent& event) = 0;
    // 1003: the TCP watchdog closed a silent link. Queued.
    virtual void HostTimeout() = 0;
    // 1007: the TCP host serves another client. Queued.
    virtual void HostBusy() = 0;
    // 1001: remote learning progress, the value byte of the message. Synchronous: returns once the
    // owner has handled it.
    virtual void RemoteProgress(uint8_t value) = 0;
    // The first parameter error of a run. Synchronous: returns once the owner has shown it.
    virtual void ParameterError(const ParameterErrorReport& report) = 0;
};

}  // namespace dsptune
