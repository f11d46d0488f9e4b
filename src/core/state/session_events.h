#pragma once
// How a session talks upward to whoever owns it (the editor's main view, the CLI, a test): one
// function per event. The link threads and the synchronisation workers call them, so implementations
// must be callable from any thread. The editor's message numbers are given as names.
#include <cstdint>

#include "core/state/sync_outcome.h"

namespace dsptune {

enum class SyncDirection { kRead, kWrite };

// The end of a full read or a full write.
struct SyncFinishedEvent {
    SyncDirection direction;
    // How it ended: complete when every step ran (the read mirrored identity, slot, image, machine
    // settings and remote block; the write had every request acknowledged), otherwise why it stopped.
    SyncOutcome outcome;
};

// Opcode 10 from the processor: it refused a parameter.
struct ParameterErrorReport {
    uint8_t code;
    uint8_t instruction1;
    uint8_t instruction2;

    bool operator==(const ParameterErrorReport&) const = default;
};

// What a plug worker reports (message 3025).
enum class PlugJobKind {
    kLoadMode = 1,   // ZWAVE_LOADMODE: value 0 at the start of a scene run, 1 at its end
    kSynFinish = 8,  // ZWAVE_SYNFINISH: a plug synchronisation or reset ended (value 0)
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
    // 3024: the plug controller reported function (0x04, 0x13, 0x42, 0x4A or 0x4B) with value
    // (node or callback id) << 16 | status or value. From the reader thread; queued.
    virtual void PlugEvent(uint8_t function, uint32_t value) { (void)function, (void)value; }
    // 3025: a plug worker's progress. From the worker; queued.
    virtual void PlugJob(PlugJobKind kind, uint32_t value) { (void)kind, (void)value; }
};

}  // namespace dsptune
