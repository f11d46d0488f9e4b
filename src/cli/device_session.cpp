#include "cli/device_session.h"

#include <cstring>
#include <thread>

#include "core/link/codec.h"
#include "core/link/link_state.h"
#include "core/link/senders.h"
#include "core/link/simulated_hid_backend.h"
#include "core/link/tcp_link.h"
#include "core/link/usb_link.h"
#include "core/sim/simulated_processor.h"
#include "core/state/device_state.h"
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
    ResetLinkFlags();
    InitialiseDeviceState();
    Link().events = this;
}

DeviceSession::~DeviceSession() {
    Close();
    JoinSynchronizationWorkers();
    Link().events = nullptr;
    SetHidBackend(nullptr);
}

void DeviceSession::Close() {
    if (Link().networkMode)
        CloseTcp(true);
    else
        CloseUsb(true);
}

bool DeviceSession::Open(const ConnectionOptions& options, std::string* error) {
    if (options.kind == ConnectionOptions::Kind::kTcp) {
        Link().networkMode = true;
        const int result = ConnectTcp(options.host, options.port);
        if (result == 1) return true;
        *error = "cannot connect to " + options.host + ":" + std::to_string(options.port) +
                 (result == 0 ? std::string(": no socket") : ": " + std::string(std::strerror(result)));
        return false;
    }
    if (options.kind == ConnectionOptions::Kind::kSimulated) {
        simulated_ = std::make_unique<SimulatedProcessor>();
        simulatedHid_ = std::make_unique<SimulatedHidBackend>(*simulated_);
        SetHidBackend(simulatedHid_.get());
    }
    if (ConnectUsb() == 1) return true;
    *error = "no processor found on USB (vendor 0x2010, product 0x1031)";
    return false;
}

std::string DeviceSession::FailureText(const SyncOutcome& outcome) {
    switch (outcome.result) {
        case SyncResult::kComplete:
            return {};
        case SyncResult::kLinkLost: {
            std::lock_guard guard(lock_);
            return hostTimeout_ ? "主机超时，网络断开!" : "the connection to the processor was lost";
        }
        case SyncResult::kNoAnswer:
            return "the processor did not answer";
        case SyncResult::kVersionMismatch:
            return VersionMismatchText();
        case SyncResult::kImageIncomplete:
            return "the parameter image arrived incomplete: no whole reply for the chunks at " + outcome.what;
        case SyncResult::kNotAcknowledged:
            return "the processor did not acknowledge the " + outcome.what;
    }
    return {};
}

bool DeviceSession::RunSynchronization(void (*start)(), intptr_t expected, std::string* error) {
    {
        std::lock_guard guard(lock_);
        syncDone_.reset();
    }
    start();
    // The link threads post while this waits: read what they posted under the lock, once.
    std::unique_lock guard(lock_);
    const bool done =
        changed_.wait_for(guard, kSynchronizationTimeout, [&] { return syncDone_ || hostBusy_; });
    const bool hostBusy = hostBusy_;
    const std::optional<intptr_t> syncDone = syncDone_;
    guard.unlock();
    if (!done || hostBusy) {
        *error = hostBusy ? std::string("the host is busy with another client (") + kBusyMarker + ")"
                          : "发生错误，与设备数据同步超时……";
        Close();  // the worker sees the link gone and ends
        JoinSynchronizationWorkers();
        return false;
    }
    JoinSynchronizationWorkers();
    const SyncOutcome outcome = LastSynchronization();
    if (!outcome.ok()) {
        *error = FailureText(outcome);
        return false;
    }
    if (*syncDone != expected) {
        *error = "the processor stopped answering";
        return false;
    }
    return true;
}

bool DeviceSession::Identify(std::string* error) {
    const SyncOutcome outcome = IdentifyProcessor();
    *error = FailureText(outcome);
    return outcome.ok();
}

bool DeviceSession::FullRead(std::string* error) {
    return RunSynchronization(StartDelayReadSynchronizeData, 0, error);
}

bool DeviceSession::FullWrite(int pendingSlot, std::string* error) {
    if (!RunSynchronization(StartSynchronizeWrite, 1, error)) return false;
    StoreIntoPendingSlot(pendingSlot);
    return AwaitReply(error);
}

bool DeviceSession::AwaitReply(std::string* error) {
    LinkState& link = Link();
    bool answered = false;
    if (link.networkMode && link.sessionReady) {
        // Queued writes go out one per reply: done when the queue is empty and the last one answered.
        const auto deadline = std::chrono::steady_clock::now() + kReplyWait;
        while (link.connected && (link.sendQueue.Size() > 0 || link.awaitingReply) &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        answered = link.sendQueue.Size() == 0 && !link.awaitingReply;
    } else if (link.replyEvent.Wait(kReplyWait)) {
        answered = true;
        link.replyEvent.Set();  // the reply is in: the next send need not wait for it again
    }
    if (!answered || !link.connected) {
        *error = "the processor did not answer";
        return false;
    }
    std::lock_guard guard(lock_);
    if (parameterError_.empty()) return true;
    *error = "the processor refused the value: " + parameterError_;
    return false;
}

void DeviceSession::Post(int message, intptr_t wParam, intptr_t) {
    std::lock_guard guard(lock_);
    if (message == kMsgSyncDone) syncDone_ = wParam;
    if (message == kMsgHostTimeout) hostTimeout_ = true;
    if (message == kMsgHostBusy) hostBusy_ = true;
    changed_.notify_all();
}

void DeviceSession::Send(int message, intptr_t wParam, intptr_t lParam) {
    Post(message, wParam, lParam);
}

void DeviceSession::ShowParameterError(const std::string& text) {
    std::lock_guard guard(lock_);
    parameterError_ = text;
}

}  // namespace dsptune::cli
