/*
 * Looks up the display name and the fixed Q that belong to a band's filter code, giving nullopt
 * for codes that have none.
 */
#include "core/dsp/filter_code.h"

#include <cmath>
#include <numbers>

namespace dsptune {

std::optional<EqText> FilterCodeName(int code) {
    if (code < 0 || code >= kUserFilterCodes) return std::nullopt;
    return kFilterCodeNames[size_t(code)];
}

std::optional<double> FixedQ(int code) {
    using std::numbers::pi;
    // Low-pass code and its high-pass partner (code + 1) share the Q.
    switch (code & ~1) {
        case 8:
            return 1.0 / std::sqrt(3.0);
        case 12:
            return 1.0 / std::sqrt(2.0);
        case 14:
            return 1.0 / (2.0 * std::sin(pi / 6.0));
        case 16:
            return 1.0 / (2.0 * std::sin(pi / 2.0));
        case 18:
            // 18/19 come to about 1.307 and 20/21 to about 0.541, the two Q values of a
            // fourth-order Butterworth cascade.
            return 1.0 / (2.0 * std::sin(pi / 8.0));
        case 20:
            return 1.0 / (2.0 * std::sin(3.0 * pi / 8.0));
        default:
            return std::nullopt;
    }
}

}  // namespace dsptune
