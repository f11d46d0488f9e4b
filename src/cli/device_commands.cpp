// The commands that talk to a processor: info, read, write, set, set-band.
#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "cli/device_command.h"
#include "cli/document.h"
#include "cli/file_errors.h"
#include "cli/parameter_value.h"
#include "core/dsp/band_rules.h"
#include "core/dsp/eq_sets.h"
#include "core/dsp/filter_code.h"
#include "core/eq/eq_send.h"
#include "core/platform/utf8_path.h"
#include "core/state/mode_file.h"
#include "core/state/parameter_table.h"
#include "core/state/synchronize.h"

namespace dsptune::cli {
namespace {

// The check of a command whose arguments need no parsing: an empty text means they are good.
std::string Accept(const Args&) {
    return {};
}

// Takes flag out of args; true when it was there.
bool TakeFlag(Args& args, const char* flag) {
    const auto found = std::find(args.begin(), args.end(), flag);
    if (found == args.end()) return false;
    args.erase(found);
    return true;
}

// Parses the connection options and checks the command's own arguments with check (an error text, or
// empty), all before connecting; then connects and takes the first step. body gets the remaining
// arguments.
template <typename Check, typename Body>
int WithDevice(const char* command, Args args, size_t argumentCount, FirstStep first, Check check,
               Body body) {
    ConnectionOptions options;
    if (auto bad = TakeConnectionOptions(args, options)) return UsageFail(std::string(command) + ": " + *bad);
    if (args.size() != argumentCount)
        return UsageFail(std::string(command) + ": expected " + std::to_string(argumentCount) +
                         " argument(s) (try --help)");
    if (const std::string bad = check(args); !bad.empty())
        return UsageFail(std::string(command) + ": " + bad);
    return OnDevice(options, first, [&](DeviceSession& session) { return body(session, args); });
}

// The command line that runs command with args again, arguments with spaces or quotes quoted.
std::string CommandLine(const char* command, const Args& args) {
    std::string line = std::string("dsptune-cli ") + command;
    for (const std::string& a : args) {
        if (a.find_first_of(" \t'\"") == std::string::npos) {
            line += " " + a;
            continue;
        }
        line += " '";
        for (char c : a) line += c == '\'' ? std::string("'\\''") : std::string(1, c);
        line += "'";
    }
    return line;
}

// Reads the processor's image back and compares it with the one written; names the first difference.
bool VerifyWrite(DeviceSession& session, const Image& written, std::string* error) {
    if (!session.FullRead(error)) {
        *error = "verify: " + *error;
        return false;
    }
    const Image& read = session.core().device.image;
    const auto differs = std::mismatch(written.begin(), written.end(), read.begin());
    if (differs.first == written.end()) return true;
    char text[128];
    std::snprintf(text, sizeof text,
                  "verify: the processor's image differs at offset 0x%04zX (wrote 0x%02X, read 0x%02X)",
                  size_t(differs.first - written.begin()), unsigned(*differs.first),
                  unsigned(*differs.second));
    *error = text;
    return false;
}

// The file read FILE saves: FILE itself for one processor; for a room of a fleet, FILE is a folder
// (created) and the file is FILE/ROOM.mode.
std::string ReadTarget(const std::string& room, const std::string& file, std::string& path) {
    if (room.empty()) {
        path = file;
        return {};
    }
    std::error_code error;
    const std::filesystem::path folder = PathFromUtf8(file);
    std::filesystem::create_directories(folder, error);
    if (error) return "cannot create the folder " + file + ": " + error.message();
    path = Utf8FromPath(folder / PathFromUtf8(room + ".mode"));
    return {};
}

// A filter's English name (PEQ, LP, ...; any case) or its code 0..21.
bool ParseFilterCode(const std::string& text, long& code) {
    for (size_t i = 0; i < kFilterCodeNames.size(); ++i) {
        if (strcasecmp(text.c_str(), kFilterCodeNames[i][1]) != 0) continue;
        code = long(i);
        return true;
    }
    return ParseInteger(text, 0, kLastFilterCode, code);
}

}  // namespace

int RunInfo(const Args& args) {
    return WithDevice("info", args, 0, FirstStep::kFullRead, Accept, [](DeviceSession& session, const Args&) {
        const IdentityRecord& id = session.core().device.identity;
        const Node info =
            Node::Object()
                .Add("model", Node::Text(id.modelName()))
                .Add("protocol version", Node::Integer(id.protocolVersion()))
                .Add("MCU version", Node::Text(id.mcuVersion()))
                .Add("DSP version", Node::Text(id.dspVersion()))
                .Add("current slot",
                     Node::Text("M" + std::to_string(session.core().link.currentModeSlot.load() + 1)));
        session.console().Print(session.json() ? info.ToJson() : info.ToText());
        return 0;
    });
}

int RunRead(const Args& args) {
    return WithDevice("read", args, 1, FirstStep::kFullRead, Accept,
                      [](DeviceSession& session, const Args& rest) {
                          std::string path;
                          if (std::string bad = ReadTarget(session.room(), rest[0], path); !bad.empty())
                              return session.console().Fail(bad);
                          const ModeFileResult saved = SaveModeFile(session.core().device, path);
                          return saved ? 0 : session.console().Fail(FileErrorText(saved.failure()));
                      });
}

int RunWrite(const Args& args) {
    Args rest = args;
    const bool verify = TakeFlag(rest, "--verify");
    // The file is checked before connecting, so a bad file fails at once rather than after a full read.
    const auto check = [](const Args& file) -> std::string {
        const ModeFileResult checked = CheckModeFile(file[0]);
        return checked ? std::string() : FileErrorText(checked.failure());
    };
    return WithDevice(
        "write", rest, 1, FirstStep::kFullRead, check, [&](DeviceSession& session, const Args& file) {
            if (const auto loaded = LoadModeFile(session.core(), file[0]); !loaded)
                return session.console().Fail(FileErrorText(loaded.failure()));
            std::string error;
            const Image written = session.core().device.image;
            if (!session.FullWrite(PendingSlotFromFileName(file[0]), &error))
                return session.console().Fail(
                    error +
                    "; the processor now holds a partly written parameter set, write it again with: " +
                    CommandLine("write", args));
            if (verify && !VerifyWrite(session, written, &error)) return session.console().Fail(error);
            return 0;
        });
}

int RunSet(const Args& args) {
    uint8_t module = 0;
    long address = 0;
    double value = 0;
    const auto check = [&](const Args& rest) -> std::string {
        const std::optional<uint8_t> named = ParseModule(rest[0]);
        if (!named) return "MODULE is 1..14 or mic, echo, reverb, music, out1..out8, rec, exciter";
        module = *named;
        if (!ParseInteger(rest[1], 0, 255, address)) return "ADDRESS is 0..255";
        if (!ParseNumber(rest[2], value)) return "VALUE '" + rest[2] + "' is no number";
        const ParameterRow* row = FindParameter(module, uint8_t(address));
        if (!row || row->type == 0 || row->wordOffset < 0)
            return "module " + rest[0] + " address " + rest[1] + " is not a single-value parameter";
        return CheckParameterValue(*row, value);
    };
    return WithDevice("set", args, 3, FirstStep::kIdentity, check, [&](DeviceSession& session, const Args&) {
        SetParameter(session.core(), module, uint8_t(address), value);
        return AwaitWrites(session);
    });
}

int RunSetBand(const Args& args) {
    long set = 0, band = 0, code = 0;
    double freq = 0, gain = 0, q = 0;
    const auto check = [&](const Args& rest) -> std::string {
        if (!ParseInteger(rest[0], 0, kEqSetCount - 1, set))
            return "SET is 0.." + std::to_string(kEqSetCount - 1);
        if (!ParseInteger(rest[1], 0, kEqSets[size_t(set)].slotCount - 1, band))
            return "BAND is 0.." + std::to_string(kEqSets[size_t(set)].slotCount - 1) + " for set " + rest[0];
        if (!ParseFilterCode(rest[2], code)) return "TYPE is OFF, PEQ, LP, HP, LS, HS or a code 0..21";
        if (!ParseNumber(rest[3], freq) || !ParseNumber(rest[4], gain) || !ParseNumber(rest[5], q) ||
            freq < 20 || freq > 20000 || gain < -15 || gain > 15 || q < 0.1 || q > 30)
            return "FREQ is 20..20000 Hz, GAIN -15..15 dB, Q 0.1..30";
        return {};
    };
    return WithDevice("set-band", args, 6, FirstStep::kIdentity, check,
                      [&](DeviceSession& session, const Args&) {
                          // The editors' rules: no gain for the pass and crossover codes, the Q range of the
                          // code.
                          send_band(session.core(), int(set), int(band), uint8_t(code), int(freq),
                                    ClampBandGain(int(code), gain), ClampSetQ(int(code), q));
                          return AwaitWrites(session);
                      });
}

}  // namespace dsptune::cli
