#include "core/platform/program_arguments.h"

namespace dsptune {

std::vector<std::string> ProgramArguments::Read(int argc, char** argv) {
    return {argv, argv + argc};
}

}  // namespace dsptune
