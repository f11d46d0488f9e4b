/*
 * Turns hex digits into the fixed-size device extras, taking the text as a whole or not at all.
 */
#include "core/sim/sim_extras.h"

#include <charconv>

namespace dsptune {

std::optional<DeviceExtras> ParseSimExtras(std::string_view hex) {
    if (hex.empty() || hex.size() % 2 != 0 || hex.size() > 2 * kDeviceExtrasSize) return std::nullopt;
    DeviceExtras extras{};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        const char* first = hex.data() + 2 * i;
        const auto [end, error] = std::from_chars(first, first + 2, extras[i], 16);
        // from_chars accepts "5G" as 5 and stops at the G; comparing end rejects such a half-read
        // pair.
        if (error != std::errc() || end != first + 2) return std::nullopt;
    }
    return extras;
}

}  // namespace dsptune
