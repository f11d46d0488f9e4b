#pragma once
// Runs one of the project's programs and collects its exit status and output.
#include <string>
#include <vector>

namespace dsptune::testing {

struct ProgramResult {
    int status = -1;  // exit status, or -1 when the program did not exit normally
    std::string out;
    std::string err;
};

// program is relative to the build tree, e.g. "src/cli/dsptune-cli".
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args);

}  // namespace dsptune::testing
