#pragma once
// dsptune-cli's command line, parsed with CLI11 from the command table: the options of every
// command and the connection options stand anywhere, before or after the command, as "--opt value" or
// "--opt=value". Also the help texts made from the same table.
#include <string>

#include "cli/command.h"

namespace dsptune::cli {

// What a command line asks for: a command to run with its arguments (its words, then its options,
// then the connection options, each as "--opt value"), a text to print (help or the version), or a
// usage failure with its message.
struct ParsedCommandLine {
    enum class Action { kRun, kPrint, kUsageFailure };
    Action action = Action::kUsageFailure;
    const Command* command = nullptr;  // kRun
    Args args;                         // kRun
    std::string text;                  // kPrint: for standard output; kUsageFailure: the message
};

// Parses argv without running anything.
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv);

// Parses argv and runs the command it names (or prints help or the version); returns the exit status:
// 0, 1 for a failure, 2 for a command line that is wrong.
int RunCommandLine(int argc, char** argv);

// The overview of every command, as "dsptune-cli help" prints it.
std::string OverviewText();
// One command's help, as "dsptune-cli COMMAND --help" prints it.
std::string CommandHelpText(const Command& command);
// The command list as the README shows it, as "dsptune-cli help --markdown" prints it.
std::string CommandListMarkdown();

}  // namespace dsptune::cli
