#pragma once
// Filter codes of a band record: 0..5 are the user band types, 6..21 the fixed-shape sections that the
// crossover families combine (even = low-pass, odd = high-pass). Any other code is sent as an all-pass.
#include <array>
#include <cstdint>
#include <optional>

namespace dsptune {

// A text of the program in both languages, indexed by the language index (0 Chinese, 1 English).
using EqText = std::array<const char*, 2>;

// Codes 6..21 have no names of their own: 6/7 Chebyshev-type second order, 10/11 first order, the others
// second order with a fixed Q (FixedQ).
enum FilterCode : uint8_t {
    kFilterOff = 0,
    kFilterPeq = 1,
    kFilterLowPass = 2,
    kFilterHighPass = 3,
    kFilterLowShelf = 4,
    kFilterHighShelf = 5,
    kFilterChebyshevLowPass = 6,
    kFilterChebyshevHighPass = 7,
    kFilterFirstOrderLowPass = 10,
    kFilterFirstOrderHighPass = 11,
};

inline constexpr int kUserFilterCodes = 6;  // codes 0..5 carry a name
inline constexpr int kLastFilterCode = 21;

// "关闭"/"OFF", "参量"/"PEQ", "低通"/"LP", "高通"/"HP", "低架"/"LS", "高架"/"HS".
inline constexpr std::array<EqText, kUserFilterCodes> kFilterCodeNames{{
    {"关闭", "OFF"},
    {"参量", "PEQ"},
    {"低通", "LP"},
    {"高通", "HP"},
    {"低架", "LS"},
    {"高架", "HS"},
}};

// The name of a user band type; none for the fixed-shape codes.
std::optional<EqText> FilterCodeName(int code);

// The fixed Q of codes 8, 9 and 12..21; none for every other code (they use the band's Q, or none).
std::optional<double> FixedQ(int code);

// The Q the coefficients use: the fixed Q where the code has one, the band's Q otherwise.
// The smallest Q a band takes.
inline constexpr double kBandQMin = 0.1;

inline double QUsed(int code, double bandQ) {
    return FixedQ(code).value_or(bandQ);
}

// Codes 2, 3 and 6..21: the low-/high-pass shapes whose gain the editors force to 0 dB.
inline bool IsPassFilter(int code) {
    return code == kFilterLowPass || code == kFilterHighPass ||
           (code >= kFilterChebyshevLowPass && code <= kLastFilterCode);
}

}  // namespace dsptune
