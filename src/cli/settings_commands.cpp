// dsptune-cli settings and factory-mode: the processor's machine settings record, shown, changed in one
// write, and the factory parameters of a mode slot restored.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

#include "cli/device_command.h"
#include "cli/document.h"
#include "core/settings/machine_link.h"
#include "core/settings/machine_settings.h"
#include "core/state/session.h"

namespace dsptune::cli {
namespace {

// Ordered as the values of SurroundRoute: Describe indexes this table with the enum and ParsePair
// casts the index back, so a changed order would show and write the wrong route.
constexpr const char* kRouteNames[] = {"sl-sr", "sbl-sbr", "both"};
constexpr const char* kSlotNames[] = {"m1", "m2", "m3", "m4"};

// Looks at the prefix alone and takes everything else for music, so it fits only the mic-... and
// music-... keys that ParsePair passes.
VolumeChannel ChannelOf(const std::string& key) {
    return key.rfind("mic", 0) == 0 ? VolumeChannel::kMicrophone : VolumeChannel::kMusic;
}

// Gives a text for "off" and a number otherwise, so readers of the JSON have to expect both types
// under the start keys.
Node StartNode(const MachineRecord& record, VolumeChannel channel) {
    const int start = StartVolume(record, channel);
    return start == kStartVolumeOff ? Node::Text("off") : Node::Integer(start);
}

// Modes count from 1 while kSlotNames counts from 0, so mode 2 is "m2" at index 1. A number above
// the last slot is shown as it is instead of being hidden.
std::string PowerOnName(int mode) {
    if (mode == kPowerOnAuto) return "auto";
    if (mode <= kPowerOnLast) return kSlotNames[mode - 1];
    return "unknown (" + std::to_string(mode) + ")";
}

std::string HexBytes(const MachineRecord& record) {
    std::string text;
    char hex[4];
    for (uint8_t b : record) {
        std::snprintf(hex, sizeof hex, "%02X", b);
        // The separator goes before each byte but the first, as in "0A 1B", so there is no
        // trailing space.
        text += (text.empty() ? "" : " ") + std::string(hex);
    }
    return text;
}

// Uses the key names that ParsePair accepts, so a shown line can be typed back as a change.
// Exceptions are bytes, which is display only, and states such as route "none", which can be read
// but not set.
Node Describe(const MachineRecord& record) {
    const std::optional<SurroundRoute> route = Route(record);
    Node node = Node::Object();
    node.Add("save-mode", Node::Text(GetSaveMode(record) == SaveMode::kByPower ? "power" : "mode"))
        .Add("mic-start", StartNode(record, VolumeChannel::kMicrophone))
        .Add("music-start", StartNode(record, VolumeChannel::kMusic))
        .Add("mic-max", Node::Integer(MaxVolume(record, VolumeChannel::kMicrophone)))
        .Add("music-max", Node::Integer(MaxVolume(record, VolumeChannel::kMusic)))
        .Add("lock", Node::Text(PanelLocked(record) ? "on" : "off"))
        .Add("power-on", Node::Text(PowerOnName(PowerOnMode(record))))
        .Add("hdmi-mute", Node::Text(HdmiMuted(record) ? "on" : "off"))
        .Add("route", Node::Text(route ? kRouteNames[size_t(*route)] : "none"))
        .Add("bytes", Node::Text(HexBytes(record)));
    return node;
}

// One change of the record; the start volumes are checked against the maxima once all are made.
using Change = std::function<void(MachineRecord&)>;

struct StartChange {
    VolumeChannel channel;
    int volume;
};

// Collects the parsed pairs without touching a record, because the record is read from the
// processor later. The separate lists make the result independent of the order in which different
// keys were typed.
struct Changes {
    std::vector<Change> maxima;  // made first, so a start volume meets the maximum of the same command
    std::vector<StartChange> starts;
    std::vector<Change> others;
};

// Index of text in names, or -1.
template <size_t N>
int IndexOf(const std::string& text, const char* const (&names)[N]) {
    for (size_t i = 0; i < N; ++i)
        if (text == names[i]) return int(i);
    return -1;
}

// One KEY VALUE pair into changes, or the one-line error naming the accepted values.
std::string ParsePair(const std::string& key, const std::string& value, Changes& changes) {
    long number = 0;
    bool on = false;
    if (key == "save-mode") {
        if (value != "power" && value != "mode") return "save-mode is power or mode";
        const SaveMode mode = value == "power" ? SaveMode::kByPower : SaveMode::kByMode;
        changes.others.push_back([mode](MachineRecord& r) { SetSaveMode(r, mode); });
    } else if (key == "mic-start" || key == "music-start") {
        // "off" skips the parse and leaves number at 0, so it is stored as volume 0; a typed 0 is
        // refused.
        if (value != "off" && !ParseInteger(value, 1, kMaxVolumeLimit, number))
            return key + " is off or 1..99";
        changes.starts.push_back({ChannelOf(key), int(number)});
    } else if (key == "mic-max" || key == "music-max") {
        if (!ParseInteger(value, 1, kMaxVolumeLimit, number)) return key + " is 1..99";
        const VolumeChannel channel = ChannelOf(key);
        changes.maxima.push_back(
            [channel, number](MachineRecord& r) { SetMaxVolume(r, channel, int(number)); });
    } else if (key == "lock" || key == "hdmi-mute") {
        on = value == "on";
        if (!on && value != "off") return key + " is on or off";
        changes.others.push_back(key == "lock" ? Change([on](MachineRecord& r) { SetPanelLock(r, on); })
                                               : Change([on](MachineRecord& r) { SetHdmiMute(r, on); }));
    } else if (key == "power-on") {
        // IndexOf gives -1 for an unknown word, so adding 1 turns m1..m4 into 1..4 and an unknown
        // word into 0. The test below also looks at the word itself, so auto passes whatever
        // number stands for it.
        const int mode = value == "auto" ? kPowerOnAuto : IndexOf(value, kSlotNames) + 1;
        if (mode == 0 && value != "auto") return "power-on is auto or m1..m4";
        changes.others.push_back([mode](MachineRecord& r) { SetPowerOnMode(r, mode); });
    } else if (key == "route") {
        const int route = IndexOf(value, kRouteNames);
        if (route < 0) return "route is sl-sr, sbl-sbr or both";
        changes.others.push_back([route](MachineRecord& r) { SetRoute(r, SurroundRoute(route)); });
    } else {
        return "unknown setting '" + key + "' (try --help)";
    }
    return {};
}

std::string ParseChanges(const Args& args, Changes& changes) {
    // An odd count cannot be empty, so back() is valid here. No arguments at all passes and means
    // showing the settings.
    if (args.size() % 2 != 0) return "'" + args.back() + "' needs a value";
    for (size_t i = 0; i < args.size(); i += 2)
        if (const std::string bad = ParsePair(args[i], args[i + 1], changes); !bad.empty()) return bad;
    return {};
}

const char* ChannelName(VolumeChannel channel) {
    return channel == VolumeChannel::kMicrophone ? "mic" : "music";
}

bool StartGiven(const Changes& changes, VolumeChannel channel) {
    return std::any_of(changes.starts.begin(), changes.starts.end(),
                       [channel](const StartChange& start) { return start.channel == channel; });
}

// Makes every change in record, or leaves it and returns the error of a start volume above its
// maximum. A lower maximum brings a start volume that was not given down to it, as the window does.
std::string MakeChanges(MachineRecord& record, const Changes& changes, Console& console) {
    // Works on a copy, so an error return leaves the caller's record as it was.
    MachineRecord changed = record;
    for (const Change& change : changes.maxima) change(changed);
    for (const StartChange& start : changes.starts) {
        // Read after the maxima were changed: "mic-start 80 mic-max 90" passes even if the old
        // maximum was 70, while "mic-start 70 mic-max 60" is refused.
        const int maximum = MaxVolume(changed, start.channel);
        if (start.volume > maximum)
            return std::string(ChannelName(start.channel)) + "-start " + std::to_string(start.volume) +
                   " is above " + ChannelName(start.channel) + "-max " + std::to_string(maximum) +
                   "; nothing was written";
        SetStartVolume(changed, start.channel, start.volume);
    }
    for (const Change& change : changes.others) change(changed);
    for (VolumeChannel channel : {VolumeChannel::kMicrophone, VolumeChannel::kMusic}) {
        // record still holds the old values, so the two can be compared. The lowering itself has
        // already happened in the setters above; this loop just reports it, for example from 50 to
        // 40 after "mic-max 40". A start volume given in the command is skipped because the user
        // asked for that change.
        const int before = StartVolume(record, channel), now = StartVolume(changed, channel);
        if (!StartGiven(changes, channel) && now != before)
            console.Printf("%s-start lowered from %d to the new maximum %d\n", ChannelName(channel), before,
                           now);
    }
    // Comes last, after the checks and after the comparison that needs the old record.
    record = changed;
    return {};
}

// The record as the processor holds it, into both copies of the session.
bool ReadRecord(DeviceSession& session, std::string* error) {
    // Has to run before a change: the write sends the record as a whole, so settings not named in
    // the command must already hold the processor's values.
    RequestMachineSettings(session.core());
    if (session.AwaitReply(error)) return true;
    *error = "reading the machine settings: " + *error;
    return false;
}

}  // namespace

int RunSettings(const Args& arguments) {
    Args args = arguments;
    ConnectionOptions options;
    if (auto bad = TakeConnectionOptions(args, options)) return UsageFail("settings: " + *bad);
    // The erase is evaluated first so that --json always leaves args; left in, it would be parsed
    // as a setting key.
    const bool json = std::erase(args, std::string("--json")) > 0 || options.json;
    Changes changes;
    if (const std::string bad = ParseChanges(args, changes); !bad.empty())
        return UsageFail("settings: " + bad);
    // What remains in args now is KEY VALUE pairs, so this refuses --json together with a change.
    if (json && !args.empty()) return UsageFail("settings: --json only shows the settings");
    // The short first step is enough, because ReadRecord fetches the one record this command
    // needs.
    return OnDevice(options, FirstStep::kIdentity, [&](DeviceSession& session) {
        std::string error;
        Console& console = session.console();
        if (!ReadRecord(session, &error)) return console.Fail(error);
        Session& core = session.core();
        if (args.empty()) {
            const Node shown = Describe(core.device.machineApplied);
            console.Print(json ? shown.ToJson() + "\n" : shown.ToText());
            return 0;
        }
        // Changes go into the edited copy, which ApplyMachineSettings then sends; the applied copy
        // is the one shown above. On an error the command ends before anything is written.
        if (const std::string bad = MakeChanges(core.device.machineEdited, changes, console); !bad.empty())
            return console.Fail("settings: " + bad);
        ApplyMachineSettings(core);
        return AwaitWrites(session);
    });
}

int RunFactoryMode(const Args& arguments) {
    Args args = arguments;
    ConnectionOptions options;
    if (auto bad = TakeConnectionOptions(args, options)) return UsageFail("factory-mode: " + *bad);
    // A wrong number of arguments and an unknown slot name both end as -1 and share one error. A
    // valid slot counts from 0, so m1 is 0.
    const int slot = args.size() == 1 ? IndexOf(args[0], kSlotNames) : -1;
    if (slot < 0) return UsageFail("factory-mode: expected the slot m1..m4");
    return OnDevice(options, FirstStep::kIdentity, [&](DeviceSession& session) {
        std::string error;
        // The order inside matters: the slot switch is prepared first, the pause gives the
        // processor time for it, and only then is the restore sent for the same slot. The command
        // succeeds when the read that follows does.
        const bool read = session.ReadAfter(
            [slot](Session& core) {
                PrepareSlotSwitch(core, slot);
                std::this_thread::sleep_for(kSlotSwitchPause);
                SendFactoryRestore(core, slot);
            },
            &error);
        return read ? 0 : session.console().Fail("factory-mode: " + error);
    });
}

}  // namespace dsptune::cli
