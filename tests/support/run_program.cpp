/*
 * Starts a program with its standard output and error sent to two temporary files, waits for it to
 * end, then reads the files back and deletes them. Files, unlike pipes, let the program print any
 * amount while nobody is reading, so the wait can't deadlock on a full pipe.
 */
#include "support/run_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>

namespace dsptune::testing {
namespace {

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args) {
    const std::string path = std::string(DSPTUNE_BINARY_DIR) + "/" + program;
    char outName[] = "/tmp/dsptune-out-XXXXXX";
    char errName[] = "/tmp/dsptune-err-XXXXXX";
    // mkstemp writes the final name into the array, which is used again below for reading and
    // removing.
    const int out = mkstemp(outName);
    const int err = mkstemp(errName);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out, 1);
    posix_spawn_file_actions_adddup2(&actions, err, 2);
    // The pointers refer to the strings in path and args, and posix_spawn needs the closing null
    // pointer.
    std::vector<char*> argv{const_cast<char*>(path.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    ProgramResult result;
    pid_t pid = 0;
    if (posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // A program ended by a signal, or one that couldn't be started, keeps the status of -1.
        if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    close(out);
    close(err);
    result.out = Slurp(outName);
    result.err = Slurp(errName);
    std::remove(outName);
    std::remove(errName);
    return result;
}

}  // namespace dsptune::testing
