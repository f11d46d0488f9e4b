/*
 * Carries a setting command from its arguments to the answered write, and parses value forms that
 * such commands share. The arguments are parsed before connecting, so a bad one costs no
 * connection.
 */
#include "cli/setting_command.h"

#include <cmath>

#include "cli/device_command.h"

namespace dsptune::cli {

int RunSettingCommand(const char* command, Args args, const SettingParser& parse) {
    ConnectionOptions options;
    if (auto bad = TakeConnectionOptions(args, options)) return UsageFail(std::string(command) + ": " + *bad);
    SessionWrite write;
    if (const std::string bad = parse(args, write); !bad.empty())
        return UsageFail(std::string(command) + ": " + bad);
    return OnDevice(options, FirstStep::kFullRead, [&](DeviceSession& session) {
        write(session.core());
        return AwaitWrites(session);
    });
}

bool ParseChoice(const std::string& text, const char* yes, const char* no, bool& value) {
    // Any other word leaves value false and returns false, so value counts only after a true
    // result.
    value = text == yes;
    return value || text == no;
}

bool ParseCompressor(std::span<const std::string> values, CompressorSliders& sliders) {
    long threshold = 0, attack = 0, release = 0;
    double ratio = 0;
    if (values.size() != 4 || !ParseInteger(values[0], -60, 0, threshold) || !ParseNumber(values[1], ratio) ||
        ratio < 1 || ratio > 30 || !ParseInteger(values[2], 1, 100, attack) ||
        !ParseInteger(values[3], 1, 1000, release))
        return false;
    // The ratio is kept in tenths: 2.46 gives 24.6, which is rounded to 25.
    sliders = {int(threshold), int(std::lround(ratio * 10)), int(attack), int(release)};
    return true;
}

}  // namespace dsptune::cli
