/*
 * Writes a command's text: normal output goes to standard output byte for byte, while remarks and
 * failures each become one prefixed line on standard error. The failure functions return the exit
 * status, so a caller can print and leave in one return statement.
 */
#include "cli/console.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "cli/command.h"

namespace dsptune::cli {

void Console::Printf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // The measuring pass uses up args, so the writing pass needs a copy made beforehand. For "%d"
    // with 42 the first pass returns 2, the buffer holds 3 bytes with the terminator, and Print
    // gets 2.
    va_list again;
    va_copy(again, args);
    std::vector<char> text(size_t(std::vsnprintf(nullptr, 0, format, args)) + 1);
    va_end(args);
    std::vsnprintf(text.data(), text.size(), format, again);
    va_end(again);
    Print(std::string_view(text.data(), text.size() - 1));
}

void StandardConsole::Print(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}

void StandardConsole::Note(std::string_view line) {
    std::fprintf(stderr, "dsptune-cli: %s\n", OneLine(line).c_str());
}

int StandardConsole::Fail(std::string_view message) {
    return cli::Fail(std::string(message));
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "dsptune-cli: %s\n", OneLine(message).c_str());
    return kExitFailure;
}

int UsageFail(const std::string& message) {
    Fail(message);
    return kExitUsage;
}

std::string OneLine(std::string_view message) {
    std::string line(message);
    for (char& c : line)
        if (c == '\n') c = ' ';
    return line;
}

}  // namespace dsptune::cli
