// dsptune-cli features ...: the microphone bass level and the automatic music input level control of
// the Features dialog.
#include "cli/device_command.h"
#include "cli/setting_command.h"
#include "core/output/features.h"
#include "core/state/session.h"

namespace dsptune::cli {
namespace {

constexpr long kMicBassMinDb = -40;

// The write order of the microphone bass level depends on the level the processor had before: the one
// it holds, as read.
std::string ParseMicBass(const Args& values, SessionWrite& write) {
    long db = 0;
    if (values.size() != 1 || !ParseInteger(values[0], kMicBassMinDb, 0, db)) return "mic-bass is DB -40..0";
    write = [db](Session& s) {
        s.working.previousMicBassLevel = s.working.micBassLevel;
        WriteMicBassLevel(s, float(db));
    };
    return {};
}

std::string ParseMusicLevel(const Args& values, SessionWrite& write) {
    bool on = false;
    if (values.size() == 1 && ParseChoice(values[0], "on", "off", on)) {
        write = [on](Session& s) { WriteMusicLevelSwitch(s, on); };
        return {};
    }
    CompressorSliders sliders;
    if (!ParseCompressor(values, sliders))
        return std::string("music-level is on, off or ") + kCompressorRanges;
    const CompressorSettings settings = CompressorForSliders(sliders);
    write = [settings](Session& s) { WriteMusicLevelControl(s, settings); };
    return {};
}

std::string ParseFeatures(const Args& args, SessionWrite& write) {
    if (args.empty()) return "expected mic-bass or music-level (try --help)";
    const Args values(args.begin() + 1, args.end());
    if (args[0] == "mic-bass") return ParseMicBass(values, write);
    if (args[0] == "music-level") return ParseMusicLevel(values, write);
    return "unknown feature '" + args[0] + "' (try --help)";
}

}  // namespace

int RunFeatures(const Args& args) {
    return RunSettingCommand("features", args, ParseFeatures);
}

}  // namespace dsptune::cli
