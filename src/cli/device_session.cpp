/*
 * Turns the connection options of a command line into either one processor link or a list of
 * rooms, and wraps the event-driven core session in blocking calls that return false with a
 * one-line error text. Options are parsed first, then Open connects, and only then can the reads
 * and writes run. Full reads and writes go through RunSynchronization, which starts a worker and
 * sleeps on changed_ until an event callback records the end or a refusal. State shared between
 * the callbacks and the waiting command is guarded by lock_, which must be free whenever a worker
 * is joined.
 */
#include "cli/device_session.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <thread>
#include <utility>

#include "core/link/codec.h"
#include "core/link/tcp_connect.h"
#include "core/platform/socket.h"
#include "core/sim/simulated_hid_backend.h"
#include "core/sim/simulated_processor.h"
#include "core/state/regular_file.h"
#include "core/state/synchronize.h"
#include "texts/file_text.h"
#include "texts/sync_outcome_text.h"
#include "texts/usb_access_text.h"

namespace dsptune::cli {

namespace {

// A venue's hosts file is a few lines a room; anything longer is no hosts file.
constexpr size_t kMaxHostsFileSize = 1 << 20;

// The rooms of the file at path, or the error naming the file and the line. Only a regular file is
// read, so a FIFO or a device named by mistake cannot stall the command or fill its memory.
std::optional<std::string> LoadHosts(const std::string& path, std::vector<Room>& rooms) {
    // Asking for one byte beyond the limit is what lets the size check below tell a file of
    // exactly 1048576 bytes, which is accepted, from a longer one that was cut off.
    const FileRead file = ReadRegularFile(path, kMaxHostsFileSize + 1);
    if (file.type != FileType::kRegular)
        return "the hosts file " + path + " is " + FileTypeArticle(file.type) + ", not a file";
    if (const int error = file.openError ? file.openError : file.readError)
        return "cannot read the hosts file " + path + ": " + SystemErrorText(error);
    if (file.bytes.size() > kMaxHostsFileSize) return "the hosts file " + path + " is larger than 1 MiB";
    const auto parsed =
        ParseHosts(std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()));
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
        // Parsed endpoints are compared, not the typed words, so two spellings that parse to the
        // same address and port count as a duplicate. The scan is quadratic, which is fine for a
        // list typed by hand.
        for (const Room& other : rooms)
            if (other.Endpoint() == room.Endpoint()) return "--host " + room.Endpoint() + " is given twice";
        rooms.push_back(std::move(room));
    }
    return std::nullopt;
}

// This is a plain pointer, so joining it to another literal needs a std::string on one side, as
// the callers below do.
constexpr const char* kNoReply = "no reply from the processor";

// "the processor speaks protocol version 17 (ROWAN), this program version 20".
std::string VersionText(const IdentityRecord& identity) {
    return "the processor speaks protocol version " + std::to_string(identity.protocolVersion()) + " (" +
           identity.modelName() + "), this program version " + std::to_string(kSupportedProtocol);
}

// Why a TCP connect failed, in the system's words where it gave them.
std::string ConnectFailureText(const LinkFailure& failure) {
    switch (failure.error) {
        case LinkError::kUnknownHost:
            return "unknown host (" + ResolveErrorText(failure.systemError) + ")";
        case LinkError::kConnectTimedOut:
            return "no answer within " + std::to_string(kTcpConnectTimeout.count()) + " s";
        case LinkError::kNoSocket:
            return "no socket: " + SystemErrorText(failure.systemError);
        default:
            return SystemErrorText(failure.systemError);
    }
}

}  // namespace

std::string SystemErrorText(int error) {
    return std::system_category().message(error);
}

// Options may come in any order, so the loop only collects them and the checks on combinations
// follow it. On an error args is left as it was, but options may already be partly filled and
// should not be used.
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
            // An option at the very end has no value to take. Otherwise the next word is consumed
            // whatever it looks like, even if it starts with dashes.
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
                // The range test also covers what strtol does not flag through end: an empty value
                // yields 0 and is below 1, and an overflowing one is clamped to the limits of long
                // and falls outside. For example "80x" stops at 'x' and "70000" exceeds 65535, so
                // both are bad ports.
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
    // Parsed only after the loop, because --port may follow --host and serves as the port passed
    // to ParseEndpoint. A single host does not go into rooms, so fleet() stays false and the
    // command treats it as one processor; a hosts file naming one room still makes a fleet.
    if (hosts.size() == 1) {
        Room room;
        if (std::string bad = ParseEndpoint(hosts[0], options.port, room); !bad.empty())
            return "--host " + bad;
        options.host = room.address;
        options.port = room.port;
    }
    if (!hostsFile.empty()) {
        if (auto bad = LoadHosts(hostsFile, options.rooms)) return bad;
    } else if (hosts.size() > 1) {
        if (auto bad = HostRooms(hosts, options.port, options.rooms)) return bad;
    }
    if (options.fleet() && options.kind == ConnectionOptions::Kind::kSimulated)
        return "--simulate is one processor: it takes no --hosts or second --host";
    // --hosts leaves kind at its USB default, so --port is refused together with a hosts file as
    // well as with USB or --simulate.
    if (portGiven && options.kind != ConnectionOptions::Kind::kTcp) return "--port needs --host";
    if (jobsGiven && !options.fleet()) return "--jobs needs --hosts or several --host";
    // Erasing from rest rather than args means a "--json" already consumed as another option's
    // value is not counted. Repeating the flag is harmless.
    options.json = std::erase(rest, std::string("--json")) > 0;
    args = rest;
    return std::nullopt;
}

DeviceSession::DeviceSession(Console& console) : console_(console) {
    session_.SetEvents(this);
    session_.SetSyncPauses(SyncPauses::kNone);  // no status poll to pause: the procedures run back to back
    session_.FollowDeviceSwitches(false);       // only ReadAfter waits for the read a switch starts
}

// The order matters: closing makes a running worker end, joining waits for it, and only then are
// the event receiver and the HID backend detached, so a finishing worker can still report to this
// object.
DeviceSession::~DeviceSession() {
    Close();
    JoinSynchronizationWorkers(session_);
    session_.SetEvents(nullptr);
    session_.usb().SetHidBackend(nullptr);
}

void DeviceSession::Close() {
    session_.Close(true);
}

bool SimulatedAccessDenied() {
    const char* denied = std::getenv("DSPTUNE_SIMULATE_ACCESS_DENIED");
    return denied && std::string(denied) == "1";
}

// The simulated case only installs a HID backend and then falls through to ConnectUsb, so it takes
// the same connect path as real hardware. simulated_ must be created first, because the backend is
// built on a reference to it, and both must outlive the session's use of them.
bool DeviceSession::Open(const ConnectionOptions& options, std::string* error) {
    room_ = options.room;
    json_ = options.json;
    if (options.kind == ConnectionOptions::Kind::kTcp) {
        session_.link.networkMode = true;
        const Result<void> result = session_.ConnectTcp({options.host, options.port});
        if (result) return true;
        *error = "cannot connect to " + Room{{}, options.host, options.port}.Endpoint() + ": " +
                 ConnectFailureText(result.failure());
        return false;
    }
    if (options.kind == ConnectionOptions::Kind::kSimulated) {
        simulated_ = std::make_unique<SimulatedProcessor>();
        simulatedHid_ = std::make_unique<SimulatedHidBackend>(*simulated_);
        simulatedHid_->SetAccessDenied(SimulatedAccessDenied());
        session_.usb().SetHidBackend(simulatedHid_.get());
    }
    const Result<void> result = session_.ConnectUsb();
    if (result) return true;
    *error = result.failure().error == LinkError::kAccessDenied
                 ? UsbAccessText(result.failure().systemError)
                 : "no processor found on USB (vendor 0x2010, product 0x1031)";
    return false;
}

// Takes lock_ itself in the lost-link case, so it must not be called with the lock held:
// std::mutex is not recursive. hostTimeout_ tells a link closed for silence from one that dropped.
std::string DeviceSession::FailureText(const SyncOutcome& outcome) {
    switch (outcome.result) {
        case SyncResult::kComplete:
            return {};
        case SyncResult::kLinkLost: {
            std::lock_guard guard(lock_);
            return hostTimeout_ ? kNoReply + std::string(": the link stayed silent and was closed")
                                : "the connection to the processor was lost";
        }
        case SyncResult::kNoAnswer:
            return kNoReply;
        case SyncResult::kVersionMismatch:
            return VersionText(session_.device.identity);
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
        // Clears the end of an earlier run before the worker starts; a leftover value would
        // satisfy the wait below at once and pass off the old result as the new one.
        std::lock_guard guard(lock_);
        syncDone_.reset();
    }
    start(session_);
    // The link threads report while this waits: read what they reported under the lock, once.
    std::unique_lock guard(lock_);
    // The predicate is tested before sleeping, so an end reported between start and this line is
    // not missed. HostTimeout also wakes the wait but does not satisfy it; the wait goes on until
    // an end, a refusal or the time limit.
    const bool done =
        changed_.wait_for(guard, kSynchronizationTimeout, [&] { return syncDone_ || hostBusy_; });
    const bool hostBusy = hostBusy_;
    const std::optional<SyncDirection> syncDone = syncDone_;
    // The lock must be released before the joins below, since a worker still in SyncFinished needs
    // it to return.
    guard.unlock();
    if (!done || hostBusy) {
        *error = hostBusy ? std::string("the processor is busy with another client (") + kBusyMarker + ")"
                          : kNoReply + std::string(" within ") +
                                std::to_string(kSynchronizationTimeout.count()) + " s";
        Close();  // the worker sees the link gone and ends
        JoinSynchronizationWorkers(session_);
        return false;
    }
    // SyncFinished may have been called while the worker was still winding up, so the outcome is
    // read only after the join.
    JoinSynchronizationWorkers(session_);
    const SyncOutcome outcome = session_.LastSynchronization();
    if (!outcome.ok()) {
        *error = FailureText(outcome);
        return false;
    }
    // syncDone holds a value here: the wait succeeded and hostBusy was false in the same locked
    // snapshot, which leaves only a reported end.
    if (*syncDone != expected) {
        *error = kNoReply;
        return false;
    }
    return true;
}

// Runs without RunSynchronization, taking the outcome straight from the call. Unlike the other
// calls it writes *error on success too, leaving it empty for a completed outcome.
bool DeviceSession::Identify(std::string* error) {
    const SyncOutcome outcome = IdentifyProcessor(session_);
    *error = FailureText(outcome);
    return outcome.ok();
}

// HostBusy sets the flag and nothing here clears it, so the answer still holds after the refused
// link has been closed.
bool DeviceSession::RefusedAsBusy() {
    std::lock_guard guard(lock_);
    return hostBusy_;
}

bool DeviceSession::FullRead(std::string* error) {
    return RunSynchronization(StartDelayReadSynchronizeData, SyncDirection::kRead, error);
}

// The slot is stored only after the whole image was written successfully, so a failed write never
// triggers the store.
bool DeviceSession::FullWrite(int pendingSlot, std::string* error) {
    if (!RunSynchronization(StartSynchronizeWrite, SyncDirection::kWrite, error)) return false;
    StoreIntoPendingSlot(session_, pendingSlot);
    return AwaitReply(error);
}

// Following is switched on before the trigger runs, so that the processor's answer finds it
// active, and off again whether or not the read succeeded.
bool DeviceSession::ReadAfter(const std::function<void(Session&)>& trigger, std::string* error) {
    session_.FollowDeviceSwitches(true);
    const bool read = RunSynchronization(trigger, SyncDirection::kRead, error);
    session_.FollowDeviceSwitches(false);
    return read;
}

bool DeviceSession::AwaitReply(std::string* error) {
    // Waits without holding lock_, because ParameterError needs it to record a refusal that
    // arrives meanwhile.
    if (!session_.WaitUntilSent(kReplyWait)) {
        *error = kNoReply;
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

// Keeps just the latest key: a second report before AwaitLearnedKey collects the first replaces
// it.
void DeviceSession::RemoteProgress(uint8_t value) {
    std::lock_guard guard(lock_);
    learnedKey_ = value;
    changed_.notify_all();
}

std::optional<uint8_t> DeviceSession::AwaitLearnedKey(std::chrono::milliseconds timeout) {
    std::unique_lock guard(lock_);
    changed_.wait_for(guard, timeout, [&] { return learnedKey_.has_value(); });
    // Taking the value empties the field, so each report is returned at most once. A key that
    // arrived before the call is returned without waiting, and a timeout yields the nullopt
    // already there.
    return std::exchange(learnedKey_, std::nullopt);
}

// Does not notify changed_, since AwaitReply waits on the session and reads this text afterwards.
void DeviceSession::ParameterError(const ParameterErrorReport& report) {
    std::lock_guard guard(lock_);
    parameterError_ = ParameterErrorText(report);
}

std::string ParameterErrorText(const ParameterErrorReport& report) {
    char text[128];
    // Each number is padded to two hex digits, so code 5 prints as 05. The trailing space is part
    // of the text.
    std::snprintf(text, sizeof text, "参数错误,代码0x:%02X,指令1:0x%02X,指令2:0x%02X ", report.code,
                  report.instruction1, report.instruction2);
    return text;
}

}  // namespace dsptune::cli
