#pragma once
// The texts shown for a mode file that could not be loaded or saved, the same in the editor and the
// CLI (which prints each on one line).
#include <string>

#include "core/state/mode_file.h"

namespace dsptune {

inline constexpr const char* kModeFileVersionNotSupported = "Mode file version not support!";

std::string ModeFileErrorText(const ModeFileError& error);

}  // namespace dsptune
