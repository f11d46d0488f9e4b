#include "cli/device_session.h"

#include <cstdio>
#include <cstring>
#include <thread>

#include "core/sim/simulated_hid_backend.h"
#include "core/sim/simulated_processor.h"
#include "core/state/synchronize.h"

namespace dsptune::cli {

std::optional<std::string> TakeConnectionOptions(Args& args, ConnectionOptions& options) {
    Args rest;
    bool portGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--simulate") {
            options.kind = ConnectionOptions::Kind::kSimulated;
        } else if (a == "--host" || a == "--port") {
            if (i + 1 == args.size()) return a + " needs a value";
            const std::string& value = args[++i];
            if (a == "--host") {
                options.kind = ConnectionOptions::Kind::kTcp;
                options.host = value;
            } else {
                char* end = nullptr;
                const long port = std::strtol(value.c_str(), &end, 10);
                if (*end || port < 1 || port > 65535) return "bad port '" + value + "'";
                options.port = uint16_t(port);
                portGiven = true;
            }
        } else {
            rest.push_back(a);
        }
    }
    if (portGiven && options.kind != ConnectionOptions::Kind::kTcp) return "--port needs --host";
    args = rest;
    return std::nullopt;
}

DeviceSession::DeviceSession() {
    session_.SetEvents(this);
}

DeviceSession::~DeviceSession() {
    Close();
    JoinSynchronizationWorkers(session_);
    session_.SetEvents(nullptr);
    session_.usb().SetHidBackend(nullptr);
}

void DeviceSession::Close() {
    session_.Close(true);
}

bool DeviceSession::Open(const ConnectionOptions& options, std::string* error) {
    if (options.kind == ConnectionOptions::Kind::kTcp) {
        session_.link.networkMode = true;
        const Result<void> result = session_.ConnectTcp({options.host, options.port});
        if (result) return true;
        const LinkFailure failure = result.failure();
        *error =
            "cannot connect to " + options.host + ":" + std::to_string(options.port) +
            (failure.error == LinkError::kNoSocket ? std::string(": no socket")
                                                   : ": " + std::string(std::strerror(failure.systemError)));
        return false;
    }
    if (options.kind == ConnectionOptions::Kind::kSimulated) {
        simulated_ = std::make_unique<SimulatedProcessor>();
        simulatedHid_ = std::make_unique<SimulatedHidBackend>(*simulated_);
        session_.usb().SetHidBackend(simulatedHid_.get());
    }
    if (session_.ConnectUsb()) return true;
    *error = "no processor found on USB (vendor 0x2010, product 0x1031)";
    return false;
}

bool DeviceSession::RunSynchronization(void (*start)(Session&), SyncDirection expected, std::string* error) {
    {
        std::lock_guard guard(lock_);
        syncDone_.reset();
    }
    start(session_);
    // The link threads report while this waits: read what they reported under the lock, once.
    std::unique_lock guard(lock_);
    const bool done =
        changed_.wait_for(guard, kSynchronizationTimeout, [&] { return syncDone_ || hostBusy_; });
    const bool hostBusy = hostBusy_;
    const std::optional<SyncFinishedEvent> syncDone = syncDone_;
    guard.unlock();
    if (!done || hostBusy) {
        *error = hostBusy ? "the host is busy with another client" : "发生错误，与设备数据同步超时……";
        Close();  // the worker sees the link gone and ends
        JoinSynchronizationWorkers(session_);
        return false;
    }
    JoinSynchronizationWorkers(session_);
    if (syncDone->direction != expected || !session_.link.sessionReady) {
        guard.lock();
        *error = hostTimeout_ ? "主机超时，网络断开!" : "the processor stopped answering";
        return false;
    }
    return true;
}

bool DeviceSession::FullRead(std::string* error) {
    DeviceState& device = session_.device;
    device.imageBytesRead = 0;
    if (!RunSynchronization(StartDelayReadSynchronizeData, SyncDirection::kRead, error)) {
        if (!ProtocolVersionMatches(device)) *error = VersionMismatchText(device);
        return false;
    }
    if (device.imageBytesRead != kImageSize) {
        *error = "the parameter image arrived incomplete (" + std::to_string(device.imageBytesRead) + " of " +
                 std::to_string(kImageSize) + " bytes)";
        return false;
    }
    return true;
}

bool DeviceSession::FullWrite(int pendingSlot, std::string* error) {
    if (!RunSynchronization(StartSynchronizeWrite, SyncDirection::kWrite, error)) return false;
    StoreIntoPendingSlot(session_, pendingSlot);
    return AwaitReply(error);
}

bool DeviceSession::AwaitReply(std::string* error) {
    if (session_.WaitUntilSent(kReplyWait)) return true;
    *error = "the processor did not answer";
    return false;
}

void DeviceSession::SyncFinished(const SyncFinishedEvent& event) {
    std::lock_guard guard(lock_);
    syncDone_ = event;
    changed_.notify_all();
}

void DeviceSession::HostTimeout() {
    std::lock_guard guard(lock_);
    hostTimeout_ = true;
    changed_.notify_all();
}

void DeviceSession::HostBusy() {
    std::lock_guard guard(lock_);
    hostBusy_ = true;
    changed_.notify_all();
}

void DeviceSession::RemoteProgress(uint8_t) {}

void DeviceSession::ParameterError(const ParameterErrorReport& report) {
    std::fprintf(stderr, "dsptune-cli: Error: %s\n", ParameterErrorText(report).c_str());
}

std::string ParameterErrorText(const ParameterErrorReport& report) {
    char text[128];
    std::snprintf(text, sizeof text, "参数错误,代码0x:%02X,指令1:0x%02X,指令2:0x%02X ", report.code,
                  report.instruction1, report.instruction2);
    return text;
}

}  // namespace dsptune::cli
