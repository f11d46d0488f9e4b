#pragma once
// The SET argument of the EQ commands: an index 0..15 or the set's English title, with or without
// " EQ" and in any case ("Music EQ", "music", "ch1").
#include <string>

#include "core/dsp/expected.h"

namespace dsptune::cli {

Expected<int, std::string> ParseEqSetArgument(const std::string& text);

}  // namespace dsptune::cli
