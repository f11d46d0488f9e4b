#pragma once
// The commands of dsptune-cli: the command line parser (cli/command_line.h) finds the command and its
// options; run gets the command's words followed by the options given, each as "--name" or
// "--name VALUE", and returns the exit status. Errors are one line on standard error.
#include <string>
#include <vector>

namespace dsptune::cli {

using Args = std::vector<std::string>;

// An option of one command: a flag, or with value set an option that takes one ("--timeout S"), or may
// take one when the placeholder is in brackets ("--watch [SECONDS]").
struct CommandOption {
    const char* name;   // "--verify"
    const char* value;  // the value's placeholder, nullptr for a flag
    const char* help;
};

struct Command {
    const char* name;
    const char* usage;    // one line: arguments
    const char* summary;  // one line: what it does
    int (*run)(const Args& args);
    const char* details = nullptr;  // further lines of --help, each ending in a newline
    std::vector<CommandOption> options = {};
};

const std::vector<Command>& Commands();

inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// Prints "dsptune-cli: message" to standard error and returns 1, the status of a failure.
int Fail(const std::string& message);
// The same for a command line that is wrong: returns 2.
int UsageFail(const std::string& message);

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
int RunImportEq(const Args& args);
int RunExportEq(const Args& args);
int RunDiff(const Args& args);
int RunPlugs(const Args& args);
int RunPlug(const Args& args);
int RunScene(const Args& args);
int RunSlot(const Args& args);
int RunStatus(const Args& args);
int RunList(const Args& args);

}  // namespace dsptune::cli
