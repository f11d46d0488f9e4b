#pragma once
// The commands that change settings of a processor (output, room, features): the arguments are parsed
// into one write before connecting; the write runs on the processor's state once it has been read in
// full, and the command succeeds when every message it sent was answered.
#include <functional>
#include <span>
#include <string>

#include "cli/command.h"
#include "core/output/compressor.h"

namespace dsptune {
class Session;
}

namespace dsptune::cli {

using SessionWrite = std::function<void(Session&)>;

// Fills write from the command's arguments (connection options taken out), or returns the one-line
// error naming the accepted values.
using SettingParser = std::function<std::string(const Args& args, SessionWrite& write)>;

int RunSettingCommand(const char* command, Args args, const SettingParser& parse);

// "on"/"off" style pairs: true for the first word, false for the second.
bool ParseChoice(const std::string& text, const char* yes, const char* no, bool& value);

// THRESHOLD -60..0 dB, RATIO 1.0..30.0 (to a tenth), ATTACK 1..100 ms, RELEASE 1..1000 ms: the values
// the compressor sliders can take. False for anything else.
bool ParseCompressor(std::span<const std::string> values, CompressorSliders& sliders);
inline constexpr const char* kCompressorRanges =
    "THRESHOLD -60..0 dB, RATIO 1.0..30.0, ATTACK 1..100 ms, RELEASE 1..1000 ms";

}  // namespace dsptune::cli
