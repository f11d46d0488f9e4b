// Remote-file load: the file's first bytes (at most 30) replace the block's, the rest stays.
#include <algorithm>

#include "core/settings/remote_file.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace dsptune;
    const std::string& path = fuzz::WriteInputFile({data, size}, kRemoteFileExtension);
    RemoteBlock block;
    block.fill(0xA5);
    const auto taken = LoadRemoteFile(block, path);
    FUZZ_CHECK(taken && *taken == std::min(size, block.size()));
    FUZZ_CHECK(std::equal(block.begin(), block.begin() + *taken, data));
    FUZZ_CHECK(std::all_of(block.begin() + *taken, block.end(), [](uint8_t b) { return b == 0xA5; }));
    return 0;
}
