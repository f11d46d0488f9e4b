// dsptune-cli's command line (the input's NUL-separated arguments), parsed as the tool parses it and
// nothing run: a command it names comes from the command table, and what the connection options do not
// refuse leaves in the command's arguments only what no option took, in range.
#include <algorithm>
#include <string>

#include "cli/command_line.h"
#include "cli/device_session.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace dsptune::cli;
    std::vector<std::string> words = {"dsptune-cli"};
    const char* text = reinterpret_cast<const char*>(data);
    for (size_t at = 0; at <= size;) {
        const size_t end = std::find(text + at, text + size, '\0') - text;
        words.emplace_back(text + at, end - at);
        at = end + 1;
    }
    std::vector<const char*> argv;
    for (const std::string& word : words) argv.push_back(word.c_str());
    ParsedCommandLine line = ParseCommandLine(int(argv.size()), argv.data());
    if (line.action != ParsedCommandLine::Action::kRun) {
        FUZZ_CHECK(!line.text.empty());
        return 0;
    }
    const std::span<const Command> table = Commands();
    FUZZ_CHECK(line.command >= table.data() && line.command < table.data() + table.size());
    Args& args = line.args;
    const size_t given = args.size();
    ConnectionOptions options;
    if (TakeConnectionOptions(args, options)) return 0;
    FUZZ_CHECK(args.size() <= given);
    FUZZ_CHECK(options.jobs >= 1 && options.jobs <= kMaxJobs);
    for (const char* option : {"--simulate", "--host", "--port", "--hosts", "--jobs"})
        FUZZ_CHECK(std::find(args.begin(), args.end(), option) == args.end());
    return 0;
}
