/*
 * Checks that hex text fills DeviceExtras from the front with zeros behind, and that empty,
 * odd-length, overlong, signed, prefixed or non-hex text is refused.
 */
#include "core/sim/sim_extras.h"

#include <gtest/gtest.h>

namespace dsptune {
namespace {

TEST(SimExtras, HexDigitsGiveTheLeadingBytes) {
    EXPECT_EQ(ParseSimExtras("5502"), (DeviceExtras{0x55, 0x02, 0, 0, 0, 0}));
    EXPECT_EQ(ParseSimExtras("55020801e4FF"), (DeviceExtras{0x55, 0x02, 0x08, 0x01, 0xE4, 0xFF}));
    for (const char* bad : {"", "5", "55020", "55020801e4FF00", "5x", "+5", "-5", "0x55"})
        EXPECT_FALSE(ParseSimExtras(bad)) << bad;
}

}  // namespace
}  // namespace dsptune
