#pragma once
// The CLI's one-line texts for a mode file or a remote file that could not be loaded or saved: what
// was attempted, the path, and the system's reason ("cannot open x.mode: No such file or directory").
#include <string>

#include "core/settings/remote_file.h"
#include "core/state/mode_file.h"

namespace dsptune::cli {

std::string FileErrorText(const ModeFileError& error);
std::string FileErrorText(const RemoteFileError& error);

}  // namespace dsptune::cli
