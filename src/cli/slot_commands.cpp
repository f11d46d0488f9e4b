// dsptune-cli slot: load one of the processor's four mode slots (the processor switches its parameters
// and the CLI reads them again) or store the current parameters into one.
#include <strings.h>

#include <thread>

#include "cli/device_command.h"
#include "core/settings/machine_link.h"
#include "core/state/session.h"

namespace dsptune::cli {
namespace {

// "1".."4" or "m1".."m4" (either case) as the slot 0..3; -1 for anything else.
int ParseSlot(const std::string& text) {
    const std::string digits = text.size() == 2 && (text[0] == 'm' || text[0] == 'M') ? text.substr(1) : text;
    long slot = 0;
    return digits.size() == 1 && ParseInteger(digits, 1, 4, slot) ? int(slot - 1) : -1;
}

int LoadSlot(DeviceSession& session, int slot) {
    std::string error;
    const bool read = session.ReadAfter(
        [slot](Session& core) {
            PrepareSlotSwitch(core, slot);
            std::this_thread::sleep_for(kSlotSwitchPause);
            SendSlotLoad(core, slot);
        },
        &error);
    return read ? 0 : session.console().Fail("slot load: " + error);
}

int StoreSlot(DeviceSession& session, int slot) {
    StoreModeSlot(session.core(), slot);
    std::string error;
    return session.AwaitReply(&error) ? 0 : session.console().Fail("slot store: " + error);
}

}  // namespace

int RunSlot(const Args& arguments) {
    Args args = arguments;
    ConnectionOptions options;
    if (auto bad = TakeConnectionOptions(args, options)) return UsageFail("slot: " + *bad);
    if (args.size() != 2 || (args[0] != "load" && args[0] != "store"))
        return UsageFail("slot: expected load or store and the slot 1..4 or m1..m4");
    const int slot = ParseSlot(args[1]);
    if (slot < 0) return UsageFail("slot: '" + args[1] + "' is no slot: 1..4 or m1..m4");
    const bool load = args[0] == "load";
    return OnDevice(options, FirstStep::kIdentity, [&](DeviceSession& session) {
        return load ? LoadSlot(session, slot) : StoreSlot(session, slot);
    });
}

}  // namespace dsptune::cli
