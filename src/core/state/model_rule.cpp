/*
 * Replaces an input source that the connected model does not offer. The model name selects a row
 * of a constant table, whose bit set decides whether the source stays or the row's replacement is
 * taken; a model without a row keeps any source.
 */
#include "core/state/model_rule.h"

#include <algorithm>
#include <cctype>

namespace dsptune {

namespace {

// Each replacement is itself in its row's set, so applying a rule twice changes nothing more. Keep
// that when adding rows.
constexpr std::array<ModelSourceRule, 11> kRules{{
    {{"ALDER"}, SourceSet({5, 8, 11}), 11},
    {{"BIRCH", "CEDAR", "DAPHNE"}, SourceSet({5, 11}), 11},
    {{"ELM"}, SourceSet({5, 6, 11}), 11},
    {{"ROWAN", "GINKGO"}, SourceSet({0, 1, 2, 3, 5, 6, 11}), 0},
    {{"HAZEL", "IVY2"}, SourceSet({0, 1, 2, 3, 5, 6, 11, 12}), 3},
    {{"IVY3"}, SourceSet({0, 1, 2, 3, 4, 5, 6, 11, 12}), 5},
    {{"JUNIPER"}, SourceSet({0, 1, 2, 3, 5}), 0},
    {{"KAPOK", "LARCH", "LARCH2", "MAPLE"}, SourceSet({0, 1, 2, 5}), 0},
    {{"NUTMEG"}, SourceSet({0, 1, 2, 3}), 0},
    {{"OLIVE2"}, SourceSet({5, 6, 8, 9, 11}), 11},
    {{"PINE"}, SourceSet({5, 11, 12, 13}), 11},
}};

bool SameModel(std::string_view a, std::string_view b) {
    // The whole name must match, so IVY2 and IVY3 can have different rules. The casts matter
    // because toupper is undefined for negative char values.
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
    });
}

}  // namespace

const ModelSourceRule* FindModelSourceRule(std::string_view model) {
    for (const ModelSourceRule& rule : kRules)
        if (std::ranges::any_of(
                rule.models, [&](std::string_view name) { return !name.empty() && SameModel(name, model); }))
            return &rule;
    return nullptr;
}

uint8_t AllowedInputSource(std::string_view model, uint8_t source) {
    const ModelSourceRule* rule = FindModelSourceRule(model);
    // For NUTMEG, source 5 is not in {0, 1, 2, 3} and becomes 0, while source 2 stays.
    return !rule || rule->Allows(source) ? source : rule->replacement;
}

void ApplyModelRule(Image& image, std::string_view model) {
    image[kInputSourceByte] = AllowedInputSource(model, image[kInputSourceByte]);
}

void ApplyModelRule(DeviceState& device) {
    ApplyModelRule(device.image, device.identity.modelName());
}

}  // namespace dsptune
