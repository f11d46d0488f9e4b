/*
 * Translates between crossover families and the four filter codes of a composite band.
 * CrossoverCodesFor goes from family to codes, LookupCrossover searches the tables for the way
 * back, and ChannelCrossover feeds that search with the codes found in an EQ block.
 */
#include "core/dsp/crossover_family.h"

#include "core/dsp/eq_sets.h"

namespace dsptune {

namespace {

struct BandShape {
    CrossoverCodes codes;
    int type;
};

// The shapes that are not crossover families.
constexpr std::array<BandShape, 3> kPlainShapes{{
    {{kFilterPeq, 1, 1, 1}, kFilterPeq},
    {{kFilterLowShelf, 1, 1, 1}, kFilterLowShelf},
    {{kFilterHighShelf, 1, 1, 1}, kFilterHighShelf},
}};

}  // namespace

CrossoverCodes CrossoverCodesFor(int family, int masterCode) {
    const CrossoverFamily& f =
        kCrossoverFamilies[family >= 0 && family < kCrossoverFamilyCount ? size_t(family) : 0];
    return masterCode % 2 == 0 ? f.lowPass : f.highPass;
}

CrossoverShape LookupCrossover(const CrossoverCodes& codes) {
    // All four codes have to match: {18, 20, 1, 1} is family 9, but {18, 20, 18, 20} is family 3.
    for (int i = 0; i < kCrossoverFamilyCount; ++i) {
        if (codes == kCrossoverFamilies[size_t(i)].lowPass) return {i, kFilterLowPass, true};
        if (codes == kCrossoverFamilies[size_t(i)].highPass) return {i, kFilterHighPass, true};
    }
    for (const BandShape& shape : kPlainShapes)
        if (codes == shape.codes) return {0, shape.type, true};
    return {};
}

CrossoverShape ChannelCrossover(std::span<const uint8_t> eqBlock, int channelSet) {
    if (!IsChannelSet(channelSet)) return {};
    CrossoverCodes codes{};
    for (int section = 0; section < 4; ++section) {
        // The code is the last of a record's seven bytes, hence + 6; a block too short to hold it
        // gives the unmatched shape.
        const size_t codeByte = size_t(eq_record_offset(channelSet, kCompositeMaster + section) + 6);
        if (codeByte >= eqBlock.size()) return {};
        codes[size_t(section)] = eqBlock[codeByte];
    }
    return LookupCrossover(codes);
}

}  // namespace dsptune
