#pragma once
// The texts shown for a remote file that could not be loaded or saved, the same in the editor and the
// CLI (which prints each on one line).
#include <string>

#include "core/settings/remote_file.h"

namespace dsptune {

std::string RemoteFileErrorText(const RemoteFileError& error);

}  // namespace dsptune
