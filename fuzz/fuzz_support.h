#pragma once
// Shared pieces of the fuzz targets: the entry point every target defines, a check that stops the run
// on a broken property, and the ways a target turns its input into what its parser takes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The entry point of every target: one input, run through one parser. libFuzzer calls it for the
// real runs; replay_main.cpp calls it for each file of a committed corpus.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace dsptune::fuzz {

// Stops the run when a property of the parser does not hold: the input is the finding.
[[noreturn]] void PropertyFailed(const char* what, const char* file, int line);
#define FUZZ_CHECK(condition) \
    ((condition) ? void(0) : ::dsptune::fuzz::PropertyFailed(#condition, __FILE__, __LINE__))

// Two byte arrays of one size differ at most inside [from, to) (clamped to their size). Compared
// range by range with memcmp: a byte loop costs the fuzzer a traced comparison per byte.
bool SameOutside(std::span<const uint8_t> before, std::span<const uint8_t> after, size_t from, size_t to);

// A stream as a receiver sees it: the first input byte chooses the size of every receive (1..97
// bytes), the rest is the stream. Calls take(piece) for each receive in order.
template <typename Take>
void ForEachReceive(std::span<const uint8_t> input, Take take) {
    if (input.empty()) return;
    const size_t piece = 1 + input[0] % 97;
    for (size_t at = 1; at < input.size(); at += piece)
        take(input.subspan(at, std::min(piece, input.size() - at)));
}

// Messages as [length, bytes]; a last length running past the input takes what is left.
std::vector<std::span<const uint8_t>> LengthPrefixed(std::span<const uint8_t> input);

// A path to a file holding the input's bytes (one file per extension, rewritten on every call), for
// the parsers that read files.
const std::string& WriteInputFile(std::span<const uint8_t> input, const char* extension);

}  // namespace dsptune::fuzz
