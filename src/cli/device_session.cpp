#include "cli/device_session.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>
#include <thread>
#include <utility>

#include "core/link/codec.h"
#include "core/platform/utf8_path.h"
#include "core/sim/simulated_hid_backend.h"
#include "core/sim/simulated_processor.h"
#include "core/state/synchronize.h"
#include "texts/sync_outcome_text.h"
#include "texts/version_mismatch_text.h"

namespace dsptune::cli {

namespace {

// The rooms of the file at path, or the error naming the file and the line.
std::optional<std::string> LoadHosts(const std::string& path, std::vector<Room>& rooms) {
    std::ifstream in(PathFromUtf8(path), std::ios::binary);
    if (!in) return "cannot read the hosts file " + path + ": " + SystemErrorText(errno);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    const auto parsed = ParseHosts(text);
    if (!parsed)
        return path + " line " + std::to_string(parsed.failure().line) + ": " + parsed.failure().reason;
    if ((*parsed).empty()) return path + " names no processor";
    rooms = *parsed;
    return std::nullopt;
}

// Several --host values: each room named by its address as given.
std::optional<std::string> HostRooms(const std::vector<std::string>& hosts, uint16_t port,
                                     std::vector<Room>& rooms) {
    for (const std::string& host : hosts) {
        Room room;
        room.name = host;
        if (std::string bad = ParseEndpoint(host, port, room); !bad.empty()) return "--host " + bad;
        for (const Room& other : rooms)
            if (other.Endpoint() == room.Endpoint()) return "--host " + room.Endpoint() + " is given twice";
        rooms.push_back(std::move(room));
    }
    return std::nullopt;
}

}  // namespace

std::string SystemErrorText(int error) {
    return std::system_category().message(error);
}

std::optional<std::string> TakeConnectionOptions(Args& args, ConnectionOptions& options) {
    Args rest;
    bool portGiven = false, jobsGiven = false;
    std::vector<std::string> hosts;
    std::string hostsFile;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--simulate") {
            options.kind = ConnectionOptions::Kind::kSimulated;
        } else if (a == "--host" || a == "--port" || a == "--hosts" || a == "--jobs") {
            if (i + 1 == args.size()) return a + " needs a value";
            const std::string& value = args[++i];
            if (a == "--host") {
                options.kind = ConnectionOptions::Kind::kTcp;
                options.host = value;
                hosts.push_back(value);
            } else if (a == "--hosts") {
                hostsFile = value;
            } else {
                char* end = nullptr;
                const long number = std::strtol(value.c_str(), &end, 10);
                const long high = a == "--port" ? 65535 : kMaxJobs;
                if (*end || number < 1 || number > high) return "bad " + a.substr(2) + " '" + value + "'";
                (a == "--port" ? portGiven : jobsGiven) = true;
                if (a == "--port")
                    options.port = uint16_t(number);
                else
                    options.jobs = int(number);
            }
        } else {
            rest.push_back(a);
        }
    }
    if (!hostsFile.empty() && !hosts.empty()) return "--hosts and --host do not go together";
    if (!hostsFile.empty()) {
        if (auto bad = LoadHosts(hostsFile, options.rooms)) return bad;
    } else if (hosts.size() > 1) {
        if (auto bad = HostRooms(hosts, options.port, options.rooms)) return bad;
    }
    if (options.fleet() && options.kind == ConnectionOptions::Kind::kSimulated)
        return "--simulate is one processor: it takes no --hosts or second --host";
    if (portGiven && options.kind != ConnectionOptions::Kind::kTcp) return "--port needs --host";
    if (jobsGiven && !options.fleet()) return "--jobs needs --hosts or several --host";
    if (options.fleet()) options.json = std::erase(rest, std::string("--json")) > 0;
    args = rest;
    return std::nullopt;
}

DeviceSession::DeviceSession(Console& console) : console_(console) {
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
    room_ = options.room;
    if (options.kind == ConnectionOptions::Kind::kTcp) {
        session_.link.networkMode = true;
        const Result<void> result = session_.ConnectTcp({options.host, options.port});
        if (result) return true;
        const LinkFailure failure = result.failure();
        *error = "cannot connect to " + options.host + ":" + std::to_string(options.port) +
                 (failure.error == LinkError::kNoSocket ? std::string(": no socket")
                                                        : ": " + SystemErrorText(failure.systemError));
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
            return VersionMismatchText(session_.device.identity);
        case SyncResult::kImageIncomplete:
            return "the parameter image arrived incomplete: no whole reply for the chunks at " +
                   SyncOutcomeSubject(outcome);
        case SyncResult::kNotAcknowledged:
            return "the processor did not acknowledge the " + SyncOutcomeSubject(outcome);
    }
    return {};
}

bool DeviceSession::RunSynchronization(const std::function<void(Session&)>& start, SyncDirection expected,
                                       std::string* error) {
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
    const std::optional<SyncDirection> syncDone = syncDone_;
    guard.unlock();
    if (!done || hostBusy) {
        *error = hostBusy ? std::string("the host is busy with another client (") + kBusyMarker + ")"
                          : "发生错误，与设备数据同步超时……";
        Close();  // the worker sees the link gone and ends
        JoinSynchronizationWorkers(session_);
        return false;
    }
    JoinSynchronizationWorkers(session_);
    const SyncOutcome outcome = session_.LastSynchronization();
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
    const SyncOutcome outcome = IdentifyProcessor(session_);
    *error = FailureText(outcome);
    return outcome.ok();
}

bool DeviceSession::FullRead(std::string* error) {
    return RunSynchronization(StartDelayReadSynchronizeData, SyncDirection::kRead, error);
}

bool DeviceSession::FullWrite(int pendingSlot, std::string* error) {
    if (!RunSynchronization(StartSynchronizeWrite, SyncDirection::kWrite, error)) return false;
    StoreIntoPendingSlot(session_, pendingSlot);
    return AwaitReply(error);
}

bool DeviceSession::ReadAfter(const std::function<void(Session&)>& trigger, std::string* error) {
    return RunSynchronization(trigger, SyncDirection::kRead, error);
}

bool DeviceSession::AwaitReply(std::string* error) {
    if (!session_.WaitUntilSent(kReplyWait)) {
        *error = "the processor did not answer";
        return false;
    }
    std::lock_guard guard(lock_);
    if (parameterError_.empty()) return true;
    *error = "the processor refused the value: " + parameterError_;
    return false;
}

void DeviceSession::SyncFinished(const SyncFinishedEvent& event) {
    std::lock_guard guard(lock_);
    syncDone_ = event.direction;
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

void DeviceSession::RemoteProgress(uint8_t value) {
    std::lock_guard guard(lock_);
    learnedKey_ = value;
    changed_.notify_all();
}

std::optional<uint8_t> DeviceSession::AwaitLearnedKey(std::chrono::milliseconds timeout) {
    std::unique_lock guard(lock_);
    changed_.wait_for(guard, timeout, [&] { return learnedKey_.has_value(); });
    return std::exchange(learnedKey_, std::nullopt);
}

void DeviceSession::ParameterError(const ParameterErrorReport& report) {
    std::lock_guard guard(lock_);
    parameterError_ = ParameterErrorText(report);
}

std::string ParameterErrorText(const ParameterErrorReport& report) {
    char text[128];
    std::snprintf(text, sizeof text, "参数错误,代码0x:%02X,指令1:0x%02X,指令2:0x%02X ", report.code,
                  report.instruction1, report.instruction2);
    return text;
}

}  // namespace dsptune::cli
