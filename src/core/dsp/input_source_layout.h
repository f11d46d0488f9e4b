#pragma once
// Which window the input-source command (32922) opens: the input settings window (dialog 542) for a
// device whose first extra byte is 0x55, otherwise the input source window in the layout of its model.
#include <cstdint>
#include <string_view>

namespace dsptune {

inline constexpr int kInputSettingsDialog = 542;
inline constexpr int kInputSourceDialog = 512;  // also the layout of a model without its own
inline constexpr uint8_t kInputSettingsMarker = 0x55;

// The input source window's dialog layout for a model name (case-insensitive).
int InputSourceLayout(std::string_view model);

struct InputSourceChoice {
    int dialog;  // 542 or 512
    int layout;  // the layout of dialog 512, 0 for 542
};
InputSourceChoice ChooseInputSourceWindow(uint8_t firstExtraByte, std::string_view model);

}  // namespace dsptune
