#pragma once
// Where a device command's output goes: standard output and standard error for one processor, or the
// report of one room when a command runs on many.
#include <string>
#include <string_view>

#include "core/platform/printf_format.h"

namespace dsptune::cli {

class Console {
  public:
    virtual ~Console() = default;
    // The command's normal output.
    virtual void Print(std::string_view text) = 0;
    // A remark that does not fail the command, one line.
    virtual void Note(std::string_view line) = 0;
    // The command's failure, one line; returns 1, the exit status.
    virtual int Fail(std::string_view message) = 0;

    void Printf(const char* format, ...) DSPTUNE_PRINTF_FORMAT(2, 3);
};

// Standard output and "dsptune-cli: ..." lines on standard error.
class StandardConsole final : public Console {
  public:
    void Print(std::string_view text) override;
    void Note(std::string_view line) override;
    int Fail(std::string_view message) override;
};

// message with its line breaks made spaces.
std::string OneLine(std::string_view message);

}  // namespace dsptune::cli
