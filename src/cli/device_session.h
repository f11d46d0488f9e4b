#pragma once
// One connection of dsptune-cli to a processor: over USB (the default), TCP (--host ADDR [--port N]) or
// the in-process simulated processor (--simulate), with the full read and the full write bounded in
// time. It owns the core session of that processor and receives its events.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/console.h"
#include "cli/hosts_file.h"
#include "core/plugs/plug_event_queue.h"
#include "core/state/session.h"
#include "core/state/session_events.h"
#include "core/state/synchronize.h"

namespace dsptune {
class SimulatedProcessor;
class SimulatedHidBackend;
}  // namespace dsptune

namespace dsptune::cli {

struct ConnectionOptions {
    enum class Kind { kUsb, kTcp, kSimulated } kind = Kind::kUsb;
    std::string host;
    uint16_t port = kDefaultTcpPort;
    std::string room;  // the room's name when this processor is one of a fleet

    // A fleet (--hosts FILE, or several --host): the command runs on each room, jobs at a time, and
    // prints one report, as JSON with --json; for one processor --json asks for the data as JSON.
    std::vector<Room> rooms;
    int jobs = 16;
    bool json = false;
    bool fleet() const { return !rooms.empty(); }
};

// Takes --host, --port, --simulate, --hosts, --jobs and --json out of args.
// Returns an error text for a bad option or hosts file.
std::optional<std::string> TakeConnectionOptions(Args& args, ConnectionOptions& options);
inline constexpr long kMaxJobs = 256;

// True when --simulate is to present a processor listed on USB whose device this user may not open (as
// without the udev rule): DSPTUNE_SIMULATE_ACCESS_DENIED=1 in the environment.
bool SimulatedAccessDenied();

// The system's text for an errno value; unlike strerror, safe on any thread.
std::string SystemErrorText(int error);

// A full read or write that takes longer than this is abandoned, as the editor's synchronisation
// dialog does.
inline constexpr std::chrono::seconds kSynchronizationTimeout{30};

class DeviceSession : public SessionEvents {
  public:
    explicit DeviceSession(Console& console);
    ~DeviceSession() override;  // tells the processor the PC leaves (opcode 138) and closes

    Session& core() { return session_; }
    // Where the command's output and failure go.
    Console& console() { return console_; }
    // The room's name in a fleet; empty for a single processor.
    const std::string& room() const { return room_; }
    // The command's data goes out as JSON (--json on one processor; a fleet's rooms print text).
    bool json() const { return json_; }

    // Opens the connection; on failure *error holds the one-line reason.
    bool Open(const ConnectionOptions& options, std::string* error);
    // The identity rounds alone: fails when the processor stays silent, the link goes or it speaks
    // another protocol version.
    bool Identify(std::string* error);
    // Whether the processor refused this connection: another client is connected to it.
    bool RefusedAsBusy();
    // The full read; fails as Identify does, or when the image did not arrive whole.
    bool FullRead(std::string* error);
    // The full write of the current image, then the select-and-store of pendingSlot (0..3, or -1).
    // Fails when a request stayed unanswered after its resend or the link went.
    bool FullWrite(int pendingSlot, std::string* error);
    // Runs trigger, which makes the processor switch its parameters (it answers with opcode 5 or 6),
    // then waits for the full read the session starts on that answer; fails as FullRead does.
    bool ReadAfter(const std::function<void(Session&)>& trigger, std::string* error);
    // Waits for the reply to the last waiting send; fails on none, and on a parameter-error reply.
    bool AwaitReply(std::string* error);
    // The code of the next remote key the processor reports learned (opcode 96); nullopt when none
    // came within timeout.
    std::optional<uint8_t> AwaitLearnedKey(std::chrono::milliseconds timeout);

    void SyncFinished(const SyncFinishedEvent& event) override;
    void HostTimeout() override;
    void HostBusy() override;
    void RemoteProgress(uint8_t value) override;
    void ParameterError(const ParameterErrorReport& report) override;
    void PlugEvent(uint8_t function, uint32_t value) override { plugEvents_.PushEvent(function, value); }
    void PlugJob(PlugJobKind kind, uint32_t value) override { plugEvents_.PushJob(kind, value); }
    // The plug events and jobs received, for the plug commands to wait on.
    PlugEventQueue& plugEvents() { return plugEvents_; }

  private:
    // Runs one synchronisation worker and waits for its end in the expected direction.
    bool RunSynchronization(const std::function<void(Session&)>& start, SyncDirection expected,
                            std::string* error);
    // The one-line text of a procedure's end; empty when it completed.
    std::string FailureText(const SyncOutcome& outcome);
    void Close();

    // Declared before the session, which the processor's HID device serves.
    Console& console_;
    std::string room_;
    bool json_ = false;
    std::unique_ptr<SimulatedProcessor> simulated_;
    std::unique_ptr<SimulatedHidBackend> simulatedHid_;
    std::mutex lock_;
    std::condition_variable changed_;
    std::optional<SyncDirection> syncDone_;
    bool hostTimeout_ = false;
    bool hostBusy_ = false;
    std::optional<uint8_t> learnedKey_;
    std::string parameterError_;  // the processor's parameter-error text, shown by the command
    PlugEventQueue plugEvents_;
    Session session_;
};

// "参数错误,代码0x:1A,指令1:0x09,指令2:0x85 ": the text the processor's refusal of a parameter is shown with.
std::string ParameterErrorText(const ParameterErrorReport& report);

}  // namespace dsptune::cli
