/*
 * Explains a failed USB open, adding the system's message when the error is known.
 */
#include "texts/usb_access_text.h"

#include <cerrno>
#include <system_error>

namespace dsptune {

std::string UsbAccessText(int systemError) {
    std::string text = "the processor is on USB (2010:1031) but cannot be opened";
    if (systemError != 0) text += ": " + std::system_category().message(systemError);
    // An unknown error (0) gets the udev advice too, since permissions may be the cause.
    if (systemError == EACCES || systemError == EPERM || systemError == 0)
        text +=
            "; this user may not use its device: install the udev rule 70-dsptune.rules (the dsptune "
            "package puts it in /usr/lib/udev/rules.d), then unplug the processor and plug it in again";
    return text;
}

}  // namespace dsptune
