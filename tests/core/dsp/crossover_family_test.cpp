/*
 * Checks the table of crossover families, each with four low-pass and four high-pass filter codes,
 * against the lookup that turns four stored codes back into a family and type. An even master code
 * selects the low-pass variant, type 2, and an odd one the high-pass variant, type 3.
 */
#include "core/dsp/crossover_family.h"

#include <gtest/gtest.h>

namespace dsptune {
namespace {

// Code 1 stays 1 in both variants; any other code goes up by one, as 18 to 19.
TEST(CrossoverFamily, HighPassVariantIsTheLowPassCodesPlusOne) {
    for (const CrossoverFamily& f : kCrossoverFamilies)
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(f.highPass[i], f.lowPass[i] == 1 ? 1 : f.lowPass[i] + 1) << f.name << " " << i;
}

// Every family's codes, chosen by an even or odd master code, are found again as that family and type.
TEST(CrossoverFamily, ReverseLookupFindsEveryFamily) {
    for (int family = 0; family < kCrossoverFamilyCount; ++family) {
        for (int master : {2, 18, 3, 19}) {
            const CrossoverShape shape = LookupCrossover(CrossoverCodesFor(family, master));
            EXPECT_EQ(shape.family, family) << master;
            EXPECT_EQ(shape.type, master % 2 == 0 ? 2 : 3) << family;
            EXPECT_TRUE(shape.matched);
        }
    }
}

TEST(CrossoverFamily, PlainShapesAndUnknownCodes) {
    // Unknown codes fall back to family 0 and type 1, the same answer as for four 1s, so only the
    // matched flag tells them apart. {18, 20, 1, 0} misses family 9 by its last code alone.
    const struct {
        CrossoverCodes codes;
        int family, type;
        bool matched;
    } cases[] = {
        {{18, 20, 1, 1}, 9, 2, true},  {{11, 11, 1, 1}, 0, 3, true}, {{1, 1, 1, 1}, 0, 1, true},
        {{4, 1, 1, 1}, 0, 4, true},    {{5, 1, 1, 1}, 0, 5, true},   {{2, 1, 1, 1}, 0, 1, false},
        {{18, 20, 1, 0}, 0, 1, false},
    };
    for (const auto& c : cases) {
        const CrossoverShape shape = LookupCrossover(c.codes);
        EXPECT_EQ(shape.family, c.family) << int(c.codes[0]);
        EXPECT_EQ(shape.type, c.type) << int(c.codes[0]);
        EXPECT_EQ(shape.matched, c.matched) << int(c.codes[0]);
    }
}

}  // namespace
}  // namespace dsptune
