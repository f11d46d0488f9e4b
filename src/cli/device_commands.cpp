// The commands that talk to a processor: info, read, write, set, set-band.
#include <cstdio>

#include "cli/device_command.h"
#include "core/dsp/eq_sets.h"
#include "core/eq/eq_send.h"
#include "core/state/mode_file.h"
#include "core/state/parameter_table.h"
#include "core/state/synchronize.h"

namespace dsptune::cli {
namespace {

// The check of a command whose arguments need no parsing: an empty text means they are good.
std::string Accept(const Args&) {
    return {};
}

// Parses the connection options and checks the command's own arguments with check (an error text, or
// empty), all before connecting; then connects and, when asked, reads the processor's whole state
// first (as the editor does on connecting). body gets the remaining arguments.
template <typename Check, typename Body>
int WithDevice(const char* command, Args args, size_t argumentCount, bool readFirst, Check check, Body body) {
    ConnectionOptions options;
    if (auto bad = TakeConnectionOptions(args, options)) return Fail(std::string(command) + ": " + *bad);
    if (args.size() != argumentCount)
        return Fail(std::string(command) + ": expected " + std::to_string(argumentCount) +
                    " argument(s) (try --help)");
    if (const std::string bad = check(args); !bad.empty()) return Fail(std::string(command) + ": " + bad);
    return OnDevice(options, readFirst, [&](DeviceSession& session) { return body(session, args); });
}

}  // namespace

int RunInfo(const Args& args) {
    return WithDevice("info", args, 0, true, Accept, [](DeviceSession& session, const Args&) {
        const IdentityRecord& id = session.core().device.identity;
        std::printf("model: %s\nprotocol version: %u\nMCU version: %s\nDSP version: %s\ncurrent slot: M%d\n",
                    id.modelName().c_str(), id.protocolVersion(), id.mcuVersion().c_str(),
                    id.dspVersion().c_str(), session.core().link.currentModeSlot.load() + 1);
        return 0;
    });
}

int RunRead(const Args& args) {
    return WithDevice("read", args, 1, true, Accept, [](DeviceSession& session, const Args& rest) {
        std::string error;
        return SaveModeFile(session.core().device, rest[0], &error) ? 0 : Fail(error);
    });
}

int RunWrite(const Args& args) {
    // The file is checked before connecting, so a bad file fails at once rather than after a full read.
    const auto check = [](const Args& rest) -> std::string {
        std::string error;
        if (CheckModeFile(rest[0], &error)) return {};
        return error.empty() ? kVersionNotSupported : error;
    };
    return WithDevice("write", args, 1, true, check, [](DeviceSession& session, const Args& rest) {
        std::string error;
        if (!LoadModeFile(session.core(), rest[0], &error))
            return Fail(error.empty() ? kVersionNotSupported : error);
        if (!session.FullWrite(PendingSlotFromFileName(rest[0]), &error)) return Fail(error);
        return 0;
    });
}

int RunSet(const Args& args) {
    long module = 0, address = 0;
    double value = 0;
    const auto check = [&](const Args& rest) -> std::string {
        if (!ParseInteger(rest[0], 1, 14, module) || !ParseInteger(rest[1], 0, 255, address) ||
            !ParseNumber(rest[2], value))
            return "MODULE is 1..14, ADDRESS 0..255, VALUE a number";
        const ParameterRow* row = FindParameter(uint8_t(module), uint8_t(address));
        if (!row || row->type == 0 || row->wordOffset < 0)
            return "module " + rest[0] + " address " + rest[1] + " is not a single-value parameter";
        return {};
    };
    return WithDevice("set", args, 3, false, check, [&](DeviceSession& session, const Args&) {
        SetParameter(session.core(), uint8_t(module), uint8_t(address), value);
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
        if (!ParseInteger(rest[2], 0, 21, code) || !ParseNumber(rest[3], freq) ||
            !ParseNumber(rest[4], gain) || !ParseNumber(rest[5], q) || freq < 20 || freq > 20000 ||
            gain < -15 || gain > 15 || q < 0.1 || q > 30)
            return "CODE is 0..21, FREQ 20..20000 Hz, GAIN -15..15 dB, Q 0.1..30";
        return {};
    };
    return WithDevice("set-band", args, 6, false, check, [&](DeviceSession& session, const Args&) {
        send_band(session.core(), int(set), int(band), uint8_t(code), int(freq), gain, q);
        return AwaitWrites(session);
    });
}

}  // namespace dsptune::cli
