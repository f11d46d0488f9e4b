/*
 * Turns the text typed for a parameter command into a module number, and tests a value against the
 * range of the parameter's encoding type. Both work from fixed tables and touch no device state.
 */
#include "cli/parameter_value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace dsptune::cli {
namespace {

struct TypeRange {
    double low, high;
    bool whole;  // the shadow is an integer
    const char* unit;
};

// By encoding type 1..5: percent (the placement levels reach 500), float, byte, milliseconds (the
// longest delay is the echo time, 260 ms), 1/10000 units.
constexpr TypeRange kRanges[] = {
    {0, 500, true, "%"},     {-100000, 100000, false, ""},        {0, 255, true, ""},
    {0, 1000, false, " ms"}, {-10000, 10000, true, " (1/10000)"},
};

// The position gives the module number less one, so "mic" is 1 and "exciter" is 14; reordering the
// names renumbers the modules.
constexpr const char* kModuleNames[] = {"mic",  "echo", "reverb", "music", "out1", "out2", "out3",
                                        "out4", "out5", "out6",   "out7",  "out8", "rec",  "exciter"};

}  // namespace

std::optional<uint8_t> ParseModule(const std::string& text) {
    for (size_t i = 0; i < std::size(kModuleNames); ++i)
        if (text == kModuleNames[i]) return uint8_t(i + 1);
    char* end = nullptr;
    const bool hex = text.starts_with("0x") || text.starts_with("0X");
    const long number = std::strtol(text.c_str(), &end, hex ? 16 : 10);
    // The *end test refuses trailing characters, so "3x" fails although strtol reads 3 from it;
    // "0x0E" gives 14.
    if (text.empty() || *end || number < 1 || number > long(std::size(kModuleNames))) return std::nullopt;
    return uint8_t(number);
}

std::string CheckParameterValue(const ParameterRow& row, double value) {
    if (row.type < 1 || row.type > 5) return "this parameter takes no single value";
    const TypeRange& range = kRanges[row.type - 1];
    // NaN fails both comparisons and so gets the range error too.
    if (value >= range.low && value <= range.high && (!range.whole || value == std::floor(value))) return {};
    char text[128];
    std::snprintf(text, sizeof text, "VALUE %g is out of range: %s %g..%g%s", value,
                  range.whole ? "a whole number" : "a number", range.low, range.high, range.unit);
    return text;
}

}  // namespace dsptune::cli
