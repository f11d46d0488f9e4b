/*
 * Decides from a device event's properties whether it concerns the processor, by matching the
 * vendor and product in HID_ID.
 */
#include "core/link/device_events.h"

#include <charconv>
#include <cstdint>
#include <string_view>

#include "core/link/hid_backend.h"

namespace dsptune {
namespace {

// A field of hex digits only; nullopt for anything else or a value over 32 bits.
std::optional<uint32_t> ParseHex(std::string_view field) {
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value, 16);
    if (field.empty() || error != std::errc() || end != field.data() + field.size()) return std::nullopt;
    return value;
}

}  // namespace

bool ConcernsProcessor(const DeviceProperties& properties) {
    const auto id = properties.find("HID_ID");
    if (id == properties.end()) {
        // Without an HID_ID the device cannot be identified, so a removal counts as concerning the
        // processor and other actions do not.
        const auto action = properties.find("ACTION");
        return action != properties.end() && action->second == "remove";
    }
    const std::string_view text = id->second;
    const size_t first = text.find(':');
    // A missing first colon carries npos over to second, so one test covers both.
    const size_t second = first == std::string_view::npos ? first : text.find(':', first + 1);
    if (second == std::string_view::npos) return false;
    const std::optional<uint32_t> bus = ParseHex(text.substr(0, first));
    const std::optional<uint32_t> vendor = ParseHex(text.substr(first + 1, second - first - 1));
    const std::optional<uint32_t> product = ParseHex(text.substr(second + 1));
    // The bus only has to be valid hex, whatever its value. An empty vendor or product compares
    // unequal, so a malformed field gives false.
    return bus && vendor == kProcessorVendorId && product == kProcessorProductId;
}

}  // namespace dsptune
