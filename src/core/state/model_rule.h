#pragma once
// The per-model rule for a loaded image: the input source (image byte 2017, the last byte of module 4
// address 23) must be one the connected model offers.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "core/state/device_state.h"

namespace dsptune {

inline constexpr size_t kInputSourceByte = 2017;

struct ModelSourceRule {
    std::array<std::string_view, 4> models;  // unused entries empty
    uint16_t allowed;                        // bit n: input source n is offered
    uint8_t replacement;

    bool Allows(uint8_t source) const { return source < 16 && (allowed >> source & 1); }
};

constexpr uint16_t SourceSet(std::initializer_list<int> sources) {
    uint16_t set = 0;
    for (int source : sources) set = uint16_t(set | 1 << source);
    return set;
}

// The rule of a model name (case-insensitive), or nullptr for a model without one.
const ModelSourceRule* FindModelSourceRule(std::string_view model);

// The input source after the rule of the model: unchanged when allowed or when the model has no rule.
uint8_t AllowedInputSource(std::string_view model, uint8_t source);

// Applies the rule of model to the input-source byte of image.
void ApplyModelRule(Image& image, std::string_view model);
// The device's image and the connected device's model name.
void ApplyModelRule(DeviceState& device);

}  // namespace dsptune
