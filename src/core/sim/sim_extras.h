#pragma once
// The device extras of a simulated processor as written on a command line: up to six bytes as hex
// digits, two per byte, the first byte first ("550208" = 0x55, 0x02, 0x08, then zeros).
#include <optional>
#include <string_view>

#include "core/state/device_state.h"

namespace dsptune {

using DeviceExtras = std::array<uint8_t, kDeviceExtrasSize>;

// Nothing for an odd count, more than twelve digits or a character that is no hex digit.
std::optional<DeviceExtras> ParseSimExtras(std::string_view hex);

}  // namespace dsptune
