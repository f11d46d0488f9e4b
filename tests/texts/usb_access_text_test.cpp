#include "texts/usb_access_text.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace dsptune {
namespace {

constexpr const char* kFix =
    "; this user may not use its device: install the udev rule 70-dsptune.rules (the dsptune package puts "
    "it in /usr/lib/udev/rules.d), then unplug the processor and plug it in again";

// A permission problem names the udev rule; another cause only the system's reason.
TEST(UsbAccessText, NamesTheCauseAndForPermissionsTheFix) {
    EXPECT_EQ(
        UsbAccessText(EACCES),
        std::string("the processor is on USB (2010:1031) but cannot be opened: Permission denied") + kFix);
    EXPECT_EQ(UsbAccessText(EBUSY),
              "the processor is on USB (2010:1031) but cannot be opened: Device or resource busy");
}

}  // namespace
}  // namespace dsptune
