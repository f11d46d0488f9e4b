#include <cstdio>
#include <string>

#include "cli/command.h"
#include "core/release.h"

namespace dsptune::cli {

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
    };
    return commands;
}

int Fail(const std::string& message) {
    std::string line = message;
    for (char& c : line)
        if (c == '\n') c = ' ';
    std::fprintf(stderr, "dsptune-cli: %s\n", line.c_str());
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
            "  --simulate for the built-in simulated processor\n");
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

int main(int argc, char** argv) {
    using namespace dsptune::cli;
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
