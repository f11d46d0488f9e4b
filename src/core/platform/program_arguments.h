#pragma once
// A console program's arguments as UTF-8, like every path and text inside the program. On Windows
// they are read again from the wide command line (argv holds them in the ANSI code page there) and
// the console is set to show UTF-8 output; elsewhere argv is taken as it is.
#include <string>
#include <vector>

namespace dsptune {

class ProgramArguments {
  public:
    ProgramArguments(int argc, char** argv);
    ProgramArguments(const ProgramArguments&) = delete;
    ProgramArguments& operator=(const ProgramArguments&) = delete;

    int argc() const { return int(text_.size()); }
    // argc() entries and a closing null pointer, valid while this object lives.
    char** argv() { return pointers_.data(); }

  private:
    // The arguments as the system gives them, converted to UTF-8.
    static std::vector<std::string> Read(int argc, char** argv);

    std::vector<std::string> text_;
    std::vector<char*> pointers_;
};

}  // namespace dsptune
