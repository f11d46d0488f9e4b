#pragma once
// The sixteen EQ sets: where their band records live in the EQ block and where their biquads live in
// the processor (band b is the biquad at address firstAddress + b of the set's module).
#include <array>
#include <cstdint>
#include <span>

#include "core/dsp/filter_code.h"

namespace dsptune {

inline constexpr int kEqSetCount = 16;
inline constexpr int kFirstChannelSet = 7;  // CH1 EQ .. CH8 EQ are sets 7..14
inline constexpr int kLastChannelSet = 14;
inline constexpr int kRecordEqSet = 15;

// Composite band of a channel EQ: slot 9 is the master of the linked sections in slots 10..12.
inline constexpr int kCompositeMaster = 9;
inline constexpr int kCompositeSections = 3;

struct EqSetInfo {
    EqText title;
    int slotCount;    // band records the set owns
    int bands;        // bands shown, sent again by resend_eq and summed into the curve
    int hitBands;     // bands the panel lets the user pick
    int copyBands;    // bands carried by copy_eq
    int firstRecord;  // EQ-block offset of slot 0
    uint8_t module;
    uint8_t firstAddress;
};

extern const std::array<EqSetInfo, kEqSetCount> kEqSets;

inline bool IsEqSet(int set) {
    return set >= 0 && set < kEqSetCount;
}
inline bool IsChannelSet(int set) {
    return set >= kFirstChannelSet && set <= kLastChannelSet;
}

// EQ-block (and image) offset of a band record; an unknown set maps to 7 * band.
int eq_record_offset(int set, int band);

// The frequencies reset_eq gives the bands of a set, one per band; empty for an unknown set.
std::span<const int> ResetFrequencies(int set);

}  // namespace dsptune
