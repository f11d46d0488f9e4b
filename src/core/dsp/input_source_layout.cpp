/*
 * Maps a model name to its input source layout, unless the first extra byte selects the input
 * settings window, where the model plays no part.
 */
#include "core/dsp/input_source_layout.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace dsptune {
namespace {

struct ModelLayout {
    std::string_view model;
    int layout;
};

// Models may share a layout. The array size must equal the number of rows: a spare entry would be
// zero-filled and match an empty model name with layout 0.
constexpr std::array<ModelLayout, 17> kLayouts{{
    {"JUNIPER", 527},
    {"ALDER", 528},
    {"ELM", 529},
    {"ROWAN", 530},
    {"HAZEL", 532},
    {"IVY2", 534},
    {"OLIVE2", 535},
    {"KAPOK", 536},
    {"LARCH", 536},
    {"LARCH2", 536},
    {"MAPLE", 536},
    {"IVY3", 537},
    {"BIRCH", 538},
    {"DAPHNE", 538},
    {"CEDAR", 539},
    {"GINKGO", 540},
    {"PINE", 541},
}};

bool SameName(std::string_view a, std::string_view b) {
    // The length test must come first, since this std::equal reads as many characters from b as a
    // has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

}  // namespace

int InputSourceLayout(std::string_view model) {
    for (const ModelLayout& entry : kLayouts)
        if (SameName(entry.model, model)) return entry.layout;
    return kInputSourceDialog;
}

InputSourceChoice ChooseInputSourceWindow(uint8_t firstExtraByte, std::string_view model) {
    if (firstExtraByte == kInputSettingsMarker) return {kInputSettingsDialog, 0};
    return {kInputSourceDialog, InputSourceLayout(model)};
}

}  // namespace dsptune
