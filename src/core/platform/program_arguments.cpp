#include "core/platform/program_arguments.h"

namespace dsptune {

ProgramArguments::ProgramArguments(int argc, char** argv) : text_(Read(argc, argv)) {
    for (std::string& argument : text_) pointers_.push_back(argument.data());
    pointers_.push_back(nullptr);
}

}  // namespace dsptune
