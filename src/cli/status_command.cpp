// dsptune-cli status: the processor's status report (level meters, music pitch and input format, the
// wireless microphones, the converters) once, or again every interval until interrupted.
#include <algorithm>
#include <cstdio>
#include <optional>

#include "cli/device_command.h"
#include "cli/document.h"
#include "core/link/opcodes.h"
#include "core/link/senders.h"
#include "core/platform/interrupt_wait.h"
#include "core/state/session.h"
#include "core/state/status_fields.h"

namespace dsptune::cli {
namespace {

constexpr double kDefaultWatchSeconds = 1;
// RunStatus refuses a shorter pause, so the loop waits at least 100 ms between two reports.
constexpr double kShortestWatchSeconds = 0.1;

Node MicNode(const WirelessMic& mic) {
    return Node::Object()
        .Add("RF", Node::Integer(mic.rfLevel))
        .Add("AF", Node::Integer(mic.afLevel))
        .Add("frequency MHz", Node::Number("%.2f", ChannelFrequencyMhz(mic.channelIndex)))
        .Add("battery", Node::Integer(mic.batteryLevel));
}

Node StatusNode(const StatusReport& report) {
    // Levels, pitch, input format and microphones all come from this one snapshot; the converter
    // ids are read from the report itself.
    const StatusReport::Bytes status = report.Snapshot();
    Node levels = Node::Array();
    for (size_t i = 0; i < kLevelMeterCount; ++i) levels.Push(Node::Integer(status[i]));
    // Null for a code without a name: the low four bits are then shown as a number, so a byte of
    // 0x2B reads "code 11".
    const char* format = DecoderFormatName(status);
    const ConverterIds ids = ConverterIds::FromStatus(report);
    return Node::Object()
        .Add("levels", std::move(levels))
        .Add("pitch", Node::Integer(PitchOf(status)))
        .Add("input format",
             Node::Text(format ? format : "code " + std::to_string(status[kDecoderByte] & 0x0F)))
        .Add("microphone A", MicNode(WirelessMicOf(status, 0)))
        .Add("microphone B", MicNode(WirelessMicOf(status, 1)))
        .Add("converters", Node::Object()
                               .Add("MIC", Node::Text(MicConverterName(ids.mic)))
                               .Add("Music", Node::Text(MusicConverterName(ids.music)))
                               .Add("CH12", Node::Text(OutputConverterName(ids.ch12)))
                               .Add("CH34", Node::Text(OutputConverterName(ids.ch34)))
                               .Add("CH56", Node::Text(OutputConverterName(ids.ch56)))
                               .Add("CH78", Node::Text(OutputConverterName(ids.ch78))));
}

// Asks for one report and prints it; false, with the failure shown, when none came.
bool PrintStatus(DeviceSession& session) {
    // Cleared before the request goes out, so that values of an earlier round cannot pass for the
    // new ones; clearing after the send could wipe a reply that is already in.
    session.core().device.status.Clear();
    SendBytes(session.core().transport(), {op::kStatus, -1});
    std::string error;
    if (!session.AwaitReply(&error)) {
        session.console().Fail("status: " + error);
        return false;
    }
    const Node status = StatusNode(session.core().device.status);
    session.console().Print(session.json() ? status.ToJson() : status.ToText());
    // Into a pipe or a file stdout is buffered, and without the flush a report would sit there
    // while --watch waits.
    std::fflush(stdout);
    return true;
}

// Takes "--name [VALUE]" out of args: nullopt when absent, else its value ("" when none was given).
std::optional<std::string> TakeOption(Args& args, const char* name) {
    const auto found = std::find(args.begin(), args.end(), name);
    if (found == args.end()) return std::nullopt;
    std::string value;
    // The next argument is the value unless it begins with "--": "--watch 2" gives "2", while
    // "--watch --count 5" leaves --watch with an empty value.
    if (found + 1 != args.end() && found[1].rfind("--", 0) != 0) value = found[1];
    // Erases the name alone or the name and its value. Only the first occurrence is taken; a
    // repeated option stays in args.
    args.erase(found, found + (value.empty() ? 1 : 2));
    return value;
}

}  // namespace

int RunStatus(const Args& arguments) {
    Args args = arguments;
    // Both options must leave args before the connection options are parsed, because whatever
    // remains after that is refused as an unexpected argument.
    const std::optional<std::string> watch = TakeOption(args, "--watch");
    const std::optional<std::string> count = TakeOption(args, "--count");
    ConnectionOptions options;
    if (auto bad = TakeConnectionOptions(args, options)) return UsageFail("status: " + *bad);
    if (!args.empty()) return UsageFail("status: expected no argument (try --help)");
    double seconds = kDefaultWatchSeconds;
    // A bare --watch skips the parsing and keeps the default of 1 second.
    if (watch && !watch->empty() && (!ParseNumber(*watch, seconds) || seconds < kShortestWatchSeconds))
        return UsageFail("status: --watch takes SECONDS of at least 0.1");
    long reports = 0;  // 0: until interrupted
    if (count && (!watch || !ParseInteger(*count, 1, 1000000, reports)))
        return UsageFail("status: --count takes N of at least 1, with --watch");
    if (watch && options.fleet()) return UsageFail("status: --watch takes one processor");
    if (!watch)
        return OnDevice(options, FirstStep::kIdentity,
                        [](DeviceSession& session) { return PrintStatus(session) ? 0 : 1; });
    InterruptWait interrupt;
    // Cut to whole milliseconds: 0.25 s gives 250. This is the pause after a report, so the time
    // the reply takes comes on top of it.
    const auto interval = std::chrono::milliseconds(long(seconds * 1000));
    return OnDevice(options, FirstStep::kIdentity, [&](DeviceSession& session) {
        // Counting starts at 1, so a reports of 0 is not matched and the loop runs until Wait
        // returns false or a report fails. With --count 3 it ends right after the third report,
        // without a last pause.
        for (long n = 1;; ++n) {
            if (!PrintStatus(session)) return 1;
            if (n == reports || !interrupt.Wait(interval)) return 0;
        }
    });
}

}  // namespace dsptune::cli
