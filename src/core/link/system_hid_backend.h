#pragma once
// The HID layer of the process's real devices: hidapi, or on Windows the system's own HID services.
#include "core/link/hid_backend.h"

namespace dsptune {

// Made on first use; lives until the process ends.
HidBackend& SystemHidBackend();

}  // namespace dsptune
