#include "fuzz/fuzz_support.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

namespace dsptune::fuzz {

void PropertyFailed(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: property failed: %s\n", file, line, what);
    std::abort();
}

bool SameOutside(std::span<const uint8_t> before, std::span<const uint8_t> after, size_t from, size_t to) {
    const size_t size = before.size();
    from = std::min(from, size);
    to = std::clamp(to, from, size);
    return after.size() == size && std::memcmp(before.data(), after.data(), from) == 0 &&
           std::memcmp(before.data() + to, after.data() + to, size - to) == 0;
}

std::vector<std::span<const uint8_t>> LengthPrefixed(std::span<const uint8_t> input) {
    std::vector<std::span<const uint8_t>> messages;
    for (size_t at = 0; at < input.size();) {
        const size_t length = std::min<size_t>(input[at], input.size() - at - 1);
        messages.push_back(input.subspan(at + 1, length));
        at += 1 + length;
    }
    return messages;
}

const std::string& WriteInputFile(std::span<const uint8_t> input, const char* extension) {
    // A memory file, named through /proc: a file on disk rewritten at every input would have the file
    // system flush it on close, and the run would wait on the disk instead of the parser.
    static std::map<std::string, std::pair<int, std::string>> files;
    auto& [fd, path] = files[extension];
    if (path.empty()) {
        fd = memfd_create(extension, 0);
        if (fd < 0) PropertyFailed("a memory file can be made", __FILE__, __LINE__);
        path = "/proc/self/fd/" + std::to_string(fd);
    }
    if (ftruncate(fd, 0) != 0 || pwrite(fd, input.data(), input.size(), 0) != ssize_t(input.size()))
        PropertyFailed("the input file can be written", __FILE__, __LINE__);
    return path;
}

}  // namespace dsptune::fuzz
