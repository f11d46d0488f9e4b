#pragma once
// The text shown when the processor speaks another protocol version, the same in the editor and the CLI.
#include <string>

#include "core/state/device_state.h"

namespace dsptune {

// "E:<model>_<version in hex> 通信版本不匹配!" from the processor's identity record.
std::string VersionMismatchText(const IdentityRecord& identity);

}  // namespace dsptune
