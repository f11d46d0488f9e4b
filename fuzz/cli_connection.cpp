// The command line's CONNECTION options (the input's NUL-separated arguments): what is not refused
// leaves in args only what no option took, in range.
#include <algorithm>

#include "cli/device_session.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace dsptune::cli;
    Args args;
    const char* text = reinterpret_cast<const char*>(data);
    for (size_t at = 0; at <= size;) {
        const size_t end = std::find(text + at, text + size, '\0') - text;
        args.emplace_back(text + at, end - at);
        at = end + 1;
    }
    const size_t given = args.size();
    ConnectionOptions options;
    if (TakeConnectionOptions(args, options)) return 0;
    FUZZ_CHECK(args.size() <= given);
    FUZZ_CHECK(options.jobs >= 1 && options.jobs <= kMaxJobs);
    for (const char* option : {"--simulate", "--host", "--port", "--hosts", "--jobs"})
        FUZZ_CHECK(std::find(args.begin(), args.end(), option) == args.end());
    return 0;
}
