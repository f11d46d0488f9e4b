#pragma once
// The value rules the EQ panel applies to a band: which codes carry a gain and the Q range by code.
#include <algorithm>

#include "core/eq/filter_code.h"

namespace dsptune {

inline constexpr double kEqPanelGainMin = -15.0;  // the clamp of SetBandGain
inline constexpr double kEqPanelGainMax = 15.0;

// Codes 1, 4 and 5: the only ones whose gain the user edits.
inline bool HasEditableGain(int code) {
    return code == kFilterPeq || code == kFilterLowShelf || code == kFilterHighShelf;
}

// Codes 2..5 (LP, HP, LS, HS): Q limited to 0.1..2, dragged 80 px per unit of Q.
inline bool IsShapeCode(int code) {
    return code >= kFilterLowPass && code <= kFilterHighShelf;
}

inline float ClampQ(int code, double q) {
    return float(std::clamp(q, 0.1, IsShapeCode(code) ? 2.0 : 30.0));
}

}  // namespace dsptune
