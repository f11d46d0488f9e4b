#pragma once
// What `set` accepts: a module by number or name, and a value inside the range of the parameter's
// encoding type, in its units.
#include <cstdint>
#include <optional>
#include <string>

#include "core/state/parameter_table.h"

namespace dsptune::cli {

// 1..14, or a module's name: mic, echo, reverb, music, out1..out8, rec, exciter.
std::optional<uint8_t> ParseModule(const std::string& text);

// An empty text when value suits row's encoding; otherwise why not, with the range.
std::string CheckParameterValue(const ParameterRow& row, double value);

}  // namespace dsptune::cli
