/*
 * Passes the wrapped program arguments to RunCommandLine and returns its result.
 */
#include "cli/command_line.h"
#include "core/platform/program_arguments.h"

int main(int argc, char** argv) {
    dsptune::ProgramArguments arguments(argc, argv);
    return dsptune::cli::RunCommandLine(arguments.argc(), arguments.argv());
}
