#include <cstdio>
#include <string>

#include "cli/command.h"
#include "cli/console.h"
#include "core/platform/program_arguments.h"
#include "core/release.h"

namespace dsptune::cli {

namespace {

constexpr const char* kOutputDetails =
    "settings:\n"
    "  role FL|FR|SL|SR|SUB|CEN|SBL|SBR\n"
    "  mute on|off\n"
    "  polarity normal|inverted\n"
    "  level direct|reverb|echo|music PERCENT      0..100 (also rec)\n"
    "  level placement PERCENT                     0..500\n"
    "  level record PERCENT                        0..100, rec only\n"
    "  compressor THRESHOLD RATIO ATTACK RELEASE   -60..0 dB, 1.0..30.0 :1, 1..100 ms, 1..1000 ms (also "
    "rec)\n"
    "  compressor on|off                           (also rec)\n"
    "  delay MS|on|off                             1.4..100.0 ms\n"
    "  delay-mode whole|high ROW                   ROW 0..25: split at 500..3000 Hz\n"
    "  crossover FAMILY lp|hp FREQ                 FAMILY 0..10 in the Type list order, 20..20000 Hz\n"
    "  reset-eq                                    flat EQ; a SUB channel gets a 100 Hz low-pass\n"
    "  eq-bypass on|off                            (also rec)\n"
    "  copy-to CH2                                 make CH2 like CH (levels, delay, compressor, EQ)\n"
    "The processor is read first. --linked applies level direct..music, compressor, delay-mode (the\n"
    "mode; the split row stays on CH), crossover, reset-eq and eq-bypass to CH's linked set with every\n"
    "pair (FL+FR, SL+SR, SBL+SBR) linked; SUB and CEN never spread.\n";

constexpr const char* kRoomDetails =
    "actions:\n"
    "  size W L                                    whole metres 1..10\n"
    "  listener X Y                                metres from the centre, -5.0..+5.0\n"
    "  speaker L|CEN|R|SBL|SUB|SBR|SL|SR X Y       metres from the centre, -5.0..+5.0\n"
    "  reset                                       default room, every room level 0 dB\n"
    "  locate CH|none                              let the processor identify CH's speaker\n"
    "Positions are clamped into the room; a moved point rewrites the distance levels it changes.\n";

constexpr const char* kFeaturesDetails =
    "features:\n"
    "  mic-bass DB                                 microphone bass level, -40..0 dB\n"
    "  music-level THRESHOLD RATIO ATTACK RELEASE  -60..0 dB, 1.0..30.0 :1, 1..100 ms, 1..1000 ms\n"
    "  music-level on|off\n";

constexpr const char* kRemoteDetails =
    "actions:\n"
    "  save FILE.remo                              read the processor's remote block into a remote file\n"
    "  load FILE.remo                              write a remote file's bytes to the processor\n"
    "  learn KEY [--timeout S]                     learn KEY and print its code (wait S s, default 30)\n"
    "KEY is 1..25 or its English caption (Power, Home, ..., \"Mic Vol+\", ..., \"Down Tone\"). The file's\n"
    "extension is made .remo. The processor reports bytes 0..15 of its block only; a saved file holds\n"
    "zero in bytes 16..29, and a file shorter than 30 bytes changes only the bytes it holds.\n";
constexpr const char* kSettingsDetails =
    "keys:\n"
    "  save-mode power|mode                        volumes saved with power cycles or with the mode\n"
    "  mic-start off|N, music-start off|N          volume set at power-on, 1..the maximum\n"
    "  mic-max N, music-max N                      maximum volume, 1..99\n"
    "  lock on|off                                 front-panel lock\n"
    "  power-on auto|m1..m4                        mode used at power-on\n"
    "  hdmi-mute on|off                            HDMI output mute\n"
    "  route sl-sr|sbl-sbr|both                    DTS/AC3 surround channels\n"
    "Every change goes out in one write. A start volume above its maximum (given in the same command\n"
    "or read from the processor) is refused and nothing is written; a lower maximum brings a start\n"
    "volume not given down to it.\n";
constexpr const char* kInputDetails =
    "SOURCE: an index 0..13 or a caption, among the sources of the processor's model and device extras\n"
    "(the processor is read first). PERCENT 0..100.\n";

}  // namespace

const std::vector<Command>& Commands() {
    static const std::vector<Command> commands = {
        {"default-mode", "FILE", "write the factory-default parameter set as a mode file", RunDefaultMode},
        {"decode", "FILE [--json]",
         "print identity, EQ bands, every parameter, the compressors and the room of a mode file", RunDecode},
        {"info", "[CONNECTION]", "show the processor's model, protocol version, MCU and DSP texts and slot",
         RunInfo},
        {"read", "FILE [CONNECTION]", "read the processor's whole state and save it as a mode file", RunRead},
        {"write", "FILE [--verify] [CONNECTION]",
         "write a mode file to the processor (a name starting m1..m4 is also stored in that slot); --verify "
         "reads the image back and compares",
         RunWrite},
        {"set", "MODULE ADDRESS VALUE [CONNECTION]", "set one parameter (value in its units: %, ms, ...)",
         RunSet},
        {"set-band", "SET BAND CODE FREQ GAIN Q [CONNECTION]", "commit one EQ band (Hz, dB)", RunSetBand},
        {"output", "CH SETTING VALUE... [--linked] [CONNECTION]",
         "change one setting of output channel CH (1..8) or of the record output (rec)", RunOutput,
         kOutputDetails},
        {"room", "ACTION VALUE... [CONNECTION]", "change the room model of the speaker placement", RunRoom,
         kRoomDetails},
        {"features", "FEATURE VALUE... [CONNECTION]",
         "set the microphone bass level or the automatic music input level control", RunFeatures,
         kFeaturesDetails},
        {"remote", "save FILE.remo | load FILE.remo | learn KEY [CONNECTION]",
         "save or load the processor's remote block, or learn one key of the remote (KEY 1..25 or its "
         "English "
         "caption)",
         RunRemote, kRemoteDetails},
        {"settings", "[--json] | KEY VALUE [KEY VALUE...] [CONNECTION]",
         "show the machine settings, or change them in one write", RunSettings, kSettingsDetails},
        {"factory-mode", "m1..m4 [CONNECTION]",
         "restore a mode slot's factory parameters and read the processor again", RunFactoryMode},
        {"input", "[--json] | select SOURCE | level SOURCE PERCENT [CONNECTION]",
         "list the music input sources with their levels (* the selected one), select one or set its level",
         RunInput, kInputDetails},
    };
    return commands;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "dsptune-cli: %s\n", OneLine(message).c_str());
    return 1;
}

bool WantsHelp(const Args& args) {
    for (const std::string& a : args)
        if (a == "--help" || a == "-h") return true;
    return false;
}

int PrintHelp(const Command& command) {
    std::printf("usage: dsptune-cli %s %s\n  %s\n", command.name, command.usage, command.summary);
    if (std::string(command.usage).find("CONNECTION") != std::string::npos)
        std::printf(
            "CONNECTION: USB by default; --host ADDR [--port N] for TCP (port 30303 unless given);\n"
            "  --simulate for the built-in simulated processor; --hosts FILE (NAME ADDRESS[:PORT] a line)\n"
            "  or several --host ADDR[:PORT] for many processors at once, --jobs N at a time (default\n"
            "  16), one report line per room, --json for the report as JSON; read then takes a folder\n");
    if (command.details) std::printf("%s", command.details);
    return 0;
}

namespace {

int PrintOverview() {
    std::printf("usage: dsptune-cli COMMAND [ARGS]\n\ncommands:\n");
    for (const Command& c : Commands())
        std::printf("  %-13s %s\n  %-13s   %s\n", c.name, c.usage, "", c.summary);
    std::printf("\n'dsptune-cli COMMAND --help' describes one command; --version prints the version.\n");
    return 0;
}

}  // namespace
}  // namespace dsptune::cli

int main(int systemArgc, char** systemArgv) {
    using namespace dsptune::cli;
    dsptune::ProgramArguments arguments(systemArgc, systemArgv);
    const int argc = arguments.argc();
    char** const argv = arguments.argv();
    if (argc < 2) return Fail("no command given (try --help)");
    const std::string name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") return PrintOverview();
    if (name == "--version") {
        std::printf("dsptune-cli %s\n", dsptune::kVersion);
        return 0;
    }
    const Args args(argv + 2, argv + argc);
    for (const Command& command : Commands()) {
        if (name != command.name) continue;
        return WantsHelp(args) ? PrintHelp(command) : command.run(args);
    }
    return Fail("unknown command '" + name + "' (try --help)");
}
