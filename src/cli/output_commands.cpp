// dsptune-cli output CH SETTING VALUES... [--linked]: the settings of one output channel (1..8) or of
// the record output ("rec"); with --linked the settings that the output page spreads go to the
// channel's linked set with every pair linked.
#include <algorithm>
#include <cmath>
#include <vector>

#include "cli/device_command.h"
#include "cli/setting_command.h"
#include "core/output/channel_copy.h"
#include "core/output/channel_delay.h"
#include "core/output/channel_eq.h"
#include "core/output/channel_links.h"
#include "core/output/channel_settings.h"
#include "core/output/compressor.h"
#include "core/state/session.h"

namespace dsptune::cli {
namespace {

// One setting's write: the named channel and the channels it reaches (itself, or its linked set).
using ChannelWrite = std::function<void(Session&, int channel, std::span<const int> reached)>;

// What a setting's parser hands back to ParseOutput. The write runs later, once there is a
// session; the flags let ParseOutput refuse a wrong target before that. The defaults fit a setting
// of a single channel 1..8, so a parser sets only what differs.
struct ParsedSetting {
    ChannelWrite write;
    bool linkable = false;  // the output page spreads it over the linked set
    bool onChannel = true;  // CH 1..8 have it
    bool onRecord = false;  // the record output has it
};

// Every channel reached gets the same write.
ChannelWrite EachReached(std::function<void(Session&, int)> write) {
    // Holds write by copy, because the returned function outlives the parser's locals. The unnamed
    // parameter is the named channel, needed only by settings that treat it apart, such as
    // delay-mode and copy-to.
    return [write](Session& session, int, std::span<const int> reached) {
        for (int ch : reached) write(session, ch);
    };
}

// The word given as yes sets value to true. A wrong count of values gives false just like a wrong
// word, so a caller can go on to try another form, as compressor and delay do.
bool ParseSwitchSetting(const Args& values, const char* yes, const char* no, bool& value) {
    return values.size() == 1 && ParseChoice(values[0], yes, no, value);
}

// A wrong count of values skips every role and so ends in the same message as an unknown name. The
// message spells the names out by hand and has to be kept in step with kRoleNames.
std::string ParseRole(const Args& values, ParsedSetting& parsed) {
    for (int role = 0; role < kRoleCount; ++role) {
        if (values.size() != 1 || values[0] != kRoleNames[size_t(role)].shortName) continue;
        parsed.write = EachReached([role](Session& s, int ch) { WriteRole(s, ch, role); });
        return {};
    }
    return "role is FL, FR, SL, SR, SUB, CEN, SBL or SBR";
}

std::string ParseMute(const Args& values, ParsedSetting& parsed) {
    bool muted = false;
    if (!ParseSwitchSetting(values, "on", "off", muted)) return "mute is on or off";
    parsed.write = EachReached([muted](Session& s, int ch) { WriteMute(s, ch, muted); });
    return {};
}

std::string ParsePolarity(const Args& values, ParsedSetting& parsed) {
    bool inverted = false;
    if (!ParseSwitchSetting(values, "inverted", "normal", inverted)) return "polarity is normal or inverted";
    parsed.write = EachReached([inverted](Session& s, int ch) { WritePolarity(s, ch, inverted); });
    return {};
}

// Three kinds of level with different targets: the mixes exist on channels and on rec and can be
// linked, placement keeps the defaults (one channel, no rec), and record belongs to rec alone.
std::string ParseLevel(const Args& values, ParsedSetting& parsed) {
    static constexpr const char* kMixes[] = {"direct", "reverb", "echo", "music"};
    const std::string ranges =
        "level is direct|reverb|echo|music PERCENT 0..100, placement PERCENT 0..500 (CH 1..8) or record "
        "PERCENT 0..100 (rec)";
    if (values.size() != 2) return ranges;
    const std::string& kind = values[0];
    long percent = 0;
    // The upper limit depends on the kind, so "placement 250" passes where "music 250" does not.
    // An unknown kind is measured against the mix limit and refused further down with the same
    // message.
    const long high = kind == "placement" ? kPlacementVolumeMax : kMixLevelMax;
    if (!ParseInteger(values[1], 0, high, percent)) return ranges;
    const auto mix = std::find(std::begin(kMixes), std::end(kMixes), kind);
    if (mix != std::end(kMixes)) {
        // The position in kMixes becomes the enum value ("echo" is at 2, giving MixLevel(2)), so
        // the names must stay in the order of MixLevel.
        const MixLevel level = MixLevel(mix - std::begin(kMixes));
        parsed.write =
            EachReached([level, percent](Session& s, int ch) { WriteMixLevel(s, ch, level, int(percent)); });
        parsed.linkable = parsed.onRecord = true;
    } else if (kind == "placement") {
        parsed.write =
            EachReached([percent](Session& s, int ch) { WritePlacementVolume(s, ch, int(percent)); });
    } else if (kind == "record") {
        // The record level has no channel, so the one reached is ignored. Clearing onChannel makes
        // ParseOutput refuse "level record" for CH 1..8.
        parsed.write = EachReached([percent](Session& s, int) { WriteRecordLevel(s, int(percent)); });
        parsed.onChannel = false;
        parsed.onRecord = true;
    } else {
        return ranges;
    }
    return {};
}

// The flags hold for both forms and are set first. The switch words are tried before the numbers;
// anything else must parse as slider values.
std::string ParseCompressorSetting(const Args& values, ParsedSetting& parsed) {
    parsed.linkable = parsed.onRecord = true;
    bool on = false;
    if (ParseSwitchSetting(values, "on", "off", on)) {
        parsed.write = EachReached([on](Session& s, int ch) { WriteCompressorSwitch(s, ch, on); });
        return {};
    }
    CompressorSliders sliders;
    if (!ParseCompressor(values, sliders))
        return std::string("compressor is on, off or ") + kCompressorRanges;
    // The sliders are converted once, here, so every channel reached gets identical settings.
    const CompressorSettings settings = CompressorForSliders(sliders);
    parsed.write = EachReached([settings](Session& s, int ch) { WriteCompressor(s, ch, settings); });
    return {};
}

// Takes either a switch word or a time. The flags keep their defaults, so a delay is set for one
// channel at a time and --linked is refused.
std::string ParseDelay(const Args& values, ParsedSetting& parsed) {
    bool on = false;
    if (ParseSwitchSetting(values, "on", "off", on)) {
        parsed.write = EachReached([on](Session& s, int ch) { WriteDelaySwitch(s, ch, on); });
        return {};
    }
    double ms = 0;
    // The slider limits count tenths of a millisecond, hence the division by 10.0 before they are
    // compared with ms.
    if (values.size() != 1 || !ParseNumber(values[0], ms) || ms < kDelaySliderMin / 10.0 ||
        ms > kDelaySliderMax / 10.0)
        return "delay is on, off or MS 1.4..100.0 (to a tenth of a millisecond)";
    // Rounds to the nearest tenth: 12.34 becomes 123 tenths and is written as 12.3. It is kept as
    // a double so that tenths / 10 does not become an integer division that loses the fraction.
    const double tenths = double(std::lround(ms * 10));
    parsed.write = EachReached([tenths](Session& s, int ch) { WriteDelayTime(s, ch, tenths / 10); });
    return {};
}

// The mode goes to every channel reached, the split row to the named channel only.
std::string ParseDelayMode(const Args& values, ParsedSetting& parsed) {
    bool whole = false;
    long row = 0;
    if (values.size() != 2 || !ParseChoice(values[0], "whole", "high", whole) ||
        !ParseInteger(values[1], 0, kSplitRowCount - 1, row))
        return "delay-mode is whole|high ROW, ROW 0..25 (500..3000 Hz)";
    parsed.linkable = true;
    parsed.write = [whole, row](Session& s, int channel, std::span<const int> reached) {
        for (int ch : reached) WriteDelayMode(s, ch, whole);
        // The current row is read when the write runs, after the modes have been set. The filters
        // are written only when the row really changes.
        if (CurrentSplitRow(s, channel) != int(row)) WriteSplitFilters(s, channel, int(row));
    };
    return {};
}

// The parsed flag is true for lp while WriteCrossover is given its opposite: "3 lp 80" calls it
// with family 3, false and 80. The frequency must be a whole number of Hz.
std::string ParseCrossover(const Args& values, ParsedSetting& parsed) {
    long family = 0, freq = 0;
    bool lowPass = false;
    if (values.size() != 3 || !ParseInteger(values[0], 0, kCrossoverFamilyCount - 1, family) ||
        !ParseChoice(values[1], "lp", "hp", lowPass) || !ParseInteger(values[2], 20, 20000, freq))
        return "crossover is FAMILY 0..10, lp or hp, FREQ 20..20000 Hz";
    parsed.linkable = true;
    parsed.write = EachReached([family, lowPass, freq](Session& s, int ch) {
        WriteCrossover(s, ch, int(family), !lowPass, int(freq));
    });
    return {};
}

// Values are refused rather than ignored. ResetChannelEq already has the signature EachReached
// expects, so it needs no lambda.
std::string ParseResetEq(const Args& values, ParsedSetting& parsed) {
    if (!values.empty()) return "reset-eq takes no value";
    parsed.linkable = true;
    parsed.write = EachReached(ResetChannelEq);
    return {};
}

std::string ParseEqBypass(const Args& values, ParsedSetting& parsed) {
    bool bypassed = false;
    if (!ParseSwitchSetting(values, "on", "off", bypassed)) return "eq-bypass is on or off";
    parsed.linkable = parsed.onRecord = true;
    parsed.write = EachReached([bypassed](Session& s, int ch) { WriteEqBypass(s, ch, bypassed); });
    return {};
}

// The destination is typed from 1 and passed as an index from 0, so "copy-to 5" copies to index 4.
// The set reached is unused; as linkable stays false, it is just the named channel.
std::string ParseCopyTo(const Args& values, ParsedSetting& parsed) {
    long destination = 0;
    if (values.size() != 1 || !ParseInteger(values[0], 1, kOutputChannelCount, destination))
        return "copy-to is CH2 1..8";
    parsed.write = [destination](Session& s, int channel, std::span<const int>) {
        CopyChannel(s, channel, int(destination) - 1);
    };
    return {};
}

// Pairs the word typed as SETTING with its parser. A parser returns an empty string on success and
// otherwise the message to show.
struct SettingParserEntry {
    const char* name;
    std::string (*parse)(const Args& values, ParsedSetting& parsed);
};

// ParseOutput finds the setting here by exact name and quotes that name in its messages, so a new
// setting needs only a parser and an entry.
constexpr SettingParserEntry kSettings[] = {
    {"role", ParseRole},
    {"mute", ParseMute},
    {"polarity", ParsePolarity},
    {"level", ParseLevel},
    {"compressor", ParseCompressorSetting},
    {"delay", ParseDelay},
    {"delay-mode", ParseDelayMode},
    {"crossover", ParseCrossover},
    {"reset-eq", ParseResetEq},
    {"eq-bypass", ParseEqBypass},
    {"copy-to", ParseCopyTo},
};

// Channels are indices from 0 inside the program: "1" gives 0, "8" gives 7 and "rec" gives
// kRecordOutput. On failure channel is left as it was.
bool ParseChannel(const std::string& text, int& channel) {
    long number = 0;
    if (text == "rec") {
        channel = kRecordOutput;
        return true;
    }
    if (!ParseInteger(text, 1, kOutputChannelCount, number)) return false;
    channel = int(number) - 1;
    return true;
}

// Checks the whole command without a session and sets write only when everything fits; otherwise
// the message is returned and write is untouched.
std::string ParseOutput(Args args, SessionWrite& write) {
    // The flag may stand anywhere. It is removed first so that CH and SETTING are at positions 0
    // and 1 and the setting's parser does not see it as a value.
    const auto linkedFlag = std::find(args.begin(), args.end(), "--linked");
    const bool linked = linkedFlag != args.end();
    if (linked) args.erase(linkedFlag);
    int channel = 0;
    if (args.size() < 2) return "expected CH and a SETTING (try --help)";
    if (!ParseChannel(args[0], channel)) return "CH is 1..8 or rec";
    const auto entry = std::find_if(std::begin(kSettings), std::end(kSettings),
                                    [&](const SettingParserEntry& e) { return args[1] == e.name; });
    if (entry == std::end(kSettings)) return "unknown setting '" + args[1] + "' (try --help)";
    ParsedSetting parsed;
    if (std::string bad = entry->parse(Args(args.begin() + 2, args.end()), parsed); !bad.empty()) return bad;

    // These checks have to follow the parse, because the flags can depend on the values: "level
    // record" and "level music" share a name but not their targets.
    const bool record = channel == kRecordOutput;
    if (record && !parsed.onRecord)
        return std::string("the record output has no ") + entry->name +
               " (rec takes level direct|reverb|echo|music|record, compressor and eq-bypass)";
    if (!record && !parsed.onChannel) return std::string("only rec has this ") + entry->name;
    // For example, "3 mute on --linked" is refused with the reason that mute acts on one channel.
    if (linked && (record || !parsed.linkable))
        return std::string("--linked does not apply: ") + entry->name + " acts on " +
               (record ? "the record output" : "one channel");
    // Captures by copy, since the locals are gone when this runs. The linked set is worked out at
    // that point because it is looked up in the session.
    write = [=](Session& session) {
        const std::vector<int> reached =
            linked ? LinkedChannels(session, channel, ChannelLinks{}) : std::vector<int>{channel};
        parsed.write(session, channel, reached);
    };
    return {};
}

}  // namespace

int RunOutput(const Args& args) {
    return RunSettingCommand("output", args, ParseOutput);
}

}  // namespace dsptune::cli
