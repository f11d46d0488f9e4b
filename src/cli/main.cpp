#include "cli/command_line.h"

int main(int argc, char** argv) {
    return dsptune::cli::RunCommandLine(argc, argv);
}
