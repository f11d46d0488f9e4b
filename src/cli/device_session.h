#pragma once
// One connection of dsptune-cli to a processor: over USB (the default), TCP (--host ADDR [--port N]) or
// the in-process simulated processor (--simulate), with the full read and the full write bounded in
// time. It owns the core session of that processor and receives its events.
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "cli/command.h"
#include "core/state/session.h"
#include "core/state/session_events.h"

namespace dsptune {
class SimulatedProcessor;
class SimulatedHidBackend;
}  // namespace dsptune

namespace dsptune::cli {

struct ConnectionOptions {
    enum class Kind { kUsb, kTcp, kSimulated } kind = Kind::kUsb;
    std::string host;
    uint16_t port = 30303;
};

// Takes --host, --port and --simulate out of args. Returns an error text for a bad option.
std::optional<std::string> TakeConnectionOptions(Args& args, ConnectionOptions& options);

// A full read or write that takes longer than this is abandoned, as the editor's synchronisation
// dialog does.
inline constexpr std::chrono::seconds kSynchronizationTimeout{30};

class DeviceSession : public SessionEvents {
  public:
    DeviceSession();
    ~DeviceSession() override;  // tells the processor the PC leaves (opcode 138) and closes

    Session& core() { return session_; }

    // Opens the connection; on failure *error holds the one-line reason.
    bool Open(const ConnectionOptions& options, std::string* error);
    // The full read; fails when the processor stays silent, speaks another protocol version, or the
    // image did not arrive whole.
    bool FullRead(std::string* error);
    // The full write of the current image, then the select-and-store of pendingSlot (0..3, or -1).
    bool FullWrite(int pendingSlot, std::string* error);
    // Waits until everything sent went out and the last send was answered.
    bool AwaitReply(std::string* error);

    void SyncFinished(const SyncFinishedEvent& event) override;
    void HostTimeout() override;
    void HostBusy() override;
    void RemoteProgress(uint8_t value) override;
    void ParameterError(const ParameterErrorReport& report) override;

  private:
    // Runs one synchronisation worker and waits for its end in the expected direction.
    bool RunSynchronization(void (*start)(Session&), SyncDirection expected, std::string* error);
    void Close();

    // Declared before the session, which the processor's HID device serves.
    std::unique_ptr<SimulatedProcessor> simulated_;
    std::unique_ptr<SimulatedHidBackend> simulatedHid_;
    std::mutex lock_;
    std::condition_variable changed_;
    std::optional<SyncFinishedEvent> syncDone_;
    bool hostTimeout_ = false;
    bool hostBusy_ = false;
    Session session_;
};

// "参数错误,代码0x:1A,指令1:0x09,指令2:0x85 ": the text the processor's refusal of a parameter is shown with.
std::string ParameterErrorText(const ParameterErrorReport& report);

}  // namespace dsptune::cli
