#pragma once
// The crossover families of a channel EQ's composite band: four filter codes for slots 9..12, a
// low-pass variant (even master code) and a high-pass variant (odd master code).
#include <array>
#include <cstdint>
#include <span>

namespace dsptune {

using CrossoverCodes = std::array<uint8_t, 4>;

struct CrossoverFamily {
    const char* name;  // the Type drop-down text, the same in both languages
    CrossoverCodes lowPass;
    CrossoverCodes highPass;
};

inline constexpr int kCrossoverFamilyCount = 11;
inline constexpr int kButterworth24Family = 9;  // what the LP and HP band types choose

// In the order of the Type drop-down.
inline constexpr std::array<CrossoverFamily, kCrossoverFamilyCount> kCrossoverFamilies{{
    {"LinkwitzRiely 12dB", {10, 10, 1, 1}, {11, 11, 1, 1}},
    {"LinkwitzRiely 24dB", {12, 12, 1, 1}, {13, 13, 1, 1}},
    {"LinkwitzRiely 36dB", {14, 10, 14, 10}, {15, 11, 15, 11}},
    {"LinkwitzRiely 48dB", {18, 20, 18, 20}, {19, 21, 19, 21}},
    {"Bessel 12dB", {8, 1, 1, 1}, {9, 1, 1, 1}},
    {"Bessel 18dB", {8, 10, 1, 1}, {9, 11, 1, 1}},
    {"Bessel 24dB", {8, 8, 1, 1}, {9, 9, 1, 1}},
    {"Butterworth 12dB", {12, 1, 1, 1}, {13, 1, 1, 1}},
    {"Butterworth 18dB", {14, 10, 1, 1}, {15, 11, 1, 1}},
    {"Butterworth 24dB", {18, 20, 1, 1}, {19, 21, 1, 1}},
    {"Chebyshev 12dB", {6, 1, 1, 1}, {7, 1, 1, 1}},
}};

// The four codes of a family, the variant chosen by the band's current master code (even: low-pass).
// An index outside the table gives the first family.
CrossoverCodes CrossoverCodesFor(int family, int masterCode);

// What the editors show for four composite codes: the family (drop-down entry) and the band type
// (2 LP or 3 HP for a family; 1 PEQ, 4 LS, 5 HS for 1,1,1,1 / 4,1,1,1 / 5,1,1,1). Codes found in no row
// give family 0, type PEQ and matched = false.
struct CrossoverShape {
    int family = 0;
    int type = 1;
    bool matched = false;
};
CrossoverShape LookupCrossover(const CrossoverCodes& codes);

// The shape of the composite band of a channel EQ (sets 7..14) as an EQ block (image bytes 0..1421)
// holds it; the unmatched shape for any other set.
CrossoverShape ChannelCrossover(std::span<const uint8_t> eqBlock, int channelSet);

}  // namespace dsptune
