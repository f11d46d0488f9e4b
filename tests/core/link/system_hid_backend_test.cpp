#include "core/link/system_hid_backend.h"

#include <gtest/gtest.h>

// The system's HID layer (hidapi, or the Win32 one) on a machine without the processor: enumeration
// works and opening what names no device fails cleanly.
namespace dsptune {
namespace {

TEST(SystemHidBackend, EnumeratesAndRefusesToOpenWhatIsNoDevice) {
    HidBackend& backend = SystemHidBackend();
    EXPECT_TRUE(backend.Enumerate().has_value());
    EXPECT_EQ(backend.Open("no such device"), nullptr);
    EXPECT_EQ(&backend, &SystemHidBackend());  // one per process
}

}  // namespace
}  // namespace dsptune
