#pragma once
// The commands of dsptune-cli: each takes its arguments after the command name and returns the exit
// status; errors are one line on standard error.
#include <string>
#include <vector>

namespace dsptune::cli {

using Args = std::vector<std::string>;

struct Command {
    const char* name;
    const char* usage;    // one line: arguments
    const char* summary;  // one line: what it does
    int (*run)(const Args& args);
    const char* details = nullptr;  // further lines of --help, each ending in a newline
};

const std::vector<Command>& Commands();

// Prints "dsptune-cli: message" to standard error and returns 1.
int Fail(const std::string& message);
bool WantsHelp(const Args& args);
int PrintHelp(const Command& command);

int RunDefaultMode(const Args& args);
int RunDecode(const Args& args);
int RunInfo(const Args& args);
int RunRead(const Args& args);
int RunWrite(const Args& args);
int RunSet(const Args& args);
int RunSetBand(const Args& args);
int RunOutput(const Args& args);
int RunRoom(const Args& args);
int RunFeatures(const Args& args);
int RunRemote(const Args& args);
int RunSettings(const Args& args);
int RunFactoryMode(const Args& args);
int RunInput(const Args& args);
int RunPlugs(const Args& args);
int RunPlug(const Args& args);
int RunScene(const Args& args);

}  // namespace dsptune::cli
