/*
 * Holds the layout of the EQ sets and the band frequencies that go with each, both looked up by
 * set number. The sets' seven-byte records follow one another without gaps, so a change to one
 * set's record count moves every later firstRecord.
 */
#include "core/dsp/eq_sets.h"

#include "core/dsp/band_record.h"

namespace dsptune {

namespace {

// A channel takes 15 * 7 = 105 bytes, and the first follows Music at 406 + 11 * 7 = 483. The last
// starts at 1218 and ends at 1323, where Record begins.
constexpr EqSetInfo Channel(int n, EqText title) {
    return {title, 15, 13, 10, 9, 483 + 105 * n, uint8_t(5 + n), 0};
}

constexpr std::array<int, 15> kMicFrequencies{25,   40,   63,   100,  160,  250,   400,  630,
                                              1000, 1600, 2500, 4000, 6300, 10000, 16000};
constexpr std::array<int, 7> kEffectFrequencies{50, 100, 200, 400, 800, 1600, 3200};
constexpr std::array<int, 10> kMusicFrequencies{31, 62, 125, 250, 500, 1000, 2000, 4000, 8000, 16000};
constexpr std::array<int, 13> kChannelFrequencies{31,   62,   125,   250,   500,   1000, 2000,
                                                  4000, 8000, 16000, 16000, 16000, 16000};
constexpr std::array<int, 5> kRecordFrequencies{50, 100, 200, 400, 800};

}  // namespace

const std::array<EqSetInfo, kEqSetCount> kEqSets{{
    {{"话筒A均衡", "Mic A EQ"}, 15, 15, 15, 15, 0, 1, 18},
    {{"话筒B均衡", "Mic B EQ"}, 15, 15, 15, 15, 105, 1, 45},
    {{"回声A均衡", "Echo A EQ"}, 7, 7, 7, 7, 210, 2, 0},
    {{"回声B均衡", "Echo B EQ"}, 7, 7, 7, 7, 259, 2, 14},
    {{"混响A均衡", "Reverb A EQ"}, 7, 7, 7, 7, 308, 3, 0},
    {{"混响B均衡", "Reverb B EQ"}, 7, 7, 7, 7, 357, 3, 12},
    {{"音乐均衡", "Music EQ"}, 11, 10, 10, 10, 406, 4, 0},
    Channel(0, {"通道1均衡", "CH1 EQ"}),
    Channel(1, {"通道2均衡", "CH2 EQ"}),
    Channel(2, {"通道3均衡", "CH3 EQ"}),
    Channel(3, {"通道4均衡", "CH4 EQ"}),
    Channel(4, {"通道5均衡", "CH5 EQ"}),
    Channel(5, {"通道6均衡", "CH6 EQ"}),
    Channel(6, {"通道7均衡", "CH7 EQ"}),
    Channel(7, {"通道8均衡", "CH8 EQ"}),
    {{"录音均衡", "Record EQ"}, 5, 5, 5, 5, 1323, 13, 0},
}};

// Band 9 of set 7 starts at 483 + 63 = 546. An unknown set counts from 0 like set 0; band is not
// checked.
int eq_record_offset(int set, int band) {
    const int first = IsEqSet(set) ? kEqSets[size_t(set)].firstRecord : 0;
    return first + int(kBandRecordSize) * band;
}

// The spans view constants that last as long as the program; an unknown set gives an empty span.
std::span<const int> ResetFrequencies(int set) {
    if (set == 0 || set == 1) return kMicFrequencies;
    if (set >= 2 && set <= 5) return kEffectFrequencies;
    if (set == 6) return kMusicFrequencies;
    if (IsChannelSet(set)) return kChannelFrequencies;
    if (set == kRecordEqSet) return kRecordFrequencies;
    return {};
}

}  // namespace dsptune
