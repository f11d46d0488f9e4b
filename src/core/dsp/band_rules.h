#pragma once
// The value rules every EQ editor applies to a band before it commits it: the limits of gain,
// frequency and Q, which codes carry a gain, the Q a band takes with a new type, and the four codes a
// composite band takes for a user type.
#include <algorithm>

#include "core/dsp/crossover_family.h"
#include "core/dsp/filter_code.h"

namespace dsptune {

inline constexpr double kBandGainMin = -15, kBandGainMax = 15;    // dB
inline constexpr double kBandFreqMin = 20, kBandFreqMax = 20000;  // Hz
inline constexpr double kPeqDefaultQ = 1.41;                      // a band turned into a PEQ
inline constexpr double kShapeDefaultQ = 0.7;                     // a band turned into LP, HP, LS or HS

// Codes 1, 4 and 5: the only ones whose gain the user edits.
inline bool HasEditableGain(int code) {
    return code == kFilterPeq || code == kFilterLowShelf || code == kFilterHighShelf;
}

// Codes 2..5 (LP, HP, LS, HS).
inline bool IsShapeCode(int code) {
    return code >= kFilterLowPass && code <= kFilterHighShelf;
}

// The gain a band of this code keeps: 0 dB for the pass shapes (2, 3, 6..21), otherwise clamped.
inline double ClampBandGain(int code, double gainDb) {
    const bool gainless = code == kFilterLowPass || code == kFilterHighPass || code > kFilterHighShelf;
    return gainless ? 0.0 : std::clamp(gainDb, kBandGainMin, kBandGainMax);
}

inline double ClampBandFrequency(double freqHz) {
    return std::clamp(freqHz, kBandFreqMin, kBandFreqMax);
}

// A Q set by the owner: 0.1..30 for a PEQ, 0.1..2 for every other code.
inline double ClampSetQ(int code, double q) {
    return std::clamp(q, kBandQMin, code == kFilterPeq ? 30.0 : 2.0);
}

// A Q dragged or stepped on the panel: 0.1..2 for codes 2..5, 0.1..30 otherwise.
inline double ClampStepQ(int code, double q) {
    return std::clamp(q, kBandQMin, IsShapeCode(code) ? 2.0 : 30.0);
}

// The codes of a composite master and its three sections for a user type 0..5 (OFF gives flat sections
// like PEQ; LP and HP the 24 dB/oct Butterworth shapes).
inline CrossoverCodes CompositeCodesForType(int type) {
    constexpr CrossoverCodes kCodes[kUserFilterCodes] = {
        {1, 1, 1, 1}, {1, 1, 1, 1}, {18, 20, 1, 1}, {19, 21, 1, 1}, {4, 1, 1, 1}, {5, 1, 1, 1},
    };
    return kCodes[std::clamp(type, 0, kUserFilterCodes - 1)];
}

}  // namespace dsptune
