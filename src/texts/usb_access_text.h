#pragma once
// The text shown when the processor is on USB but its device cannot be opened: the system's reason
// and, for a permission problem, the fix (the udev rule).
#include <string>

namespace dsptune {

// systemError: the errno of the failed open (EACCES, EPERM, ...), 0 when unknown.
std::string UsbAccessText(int systemError);

}  // namespace dsptune
