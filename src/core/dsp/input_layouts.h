#pragma once
// The music input sources (index 0..13) and which of them each input-source window layout shows, top
// to bottom, with the caption its radio carries. The captions are the same in both languages.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dsptune {

inline constexpr int kInputSourceCount = 14;
// Module 4: the selected source (a byte, the source index) and one level per source (0..100 %).
inline constexpr uint8_t kInputModule = 4;
inline constexpr uint8_t kSelectedSourceAddress = 23;
inline constexpr uint8_t kFirstSourceLevelAddress = 24;
inline constexpr int kMaxSourceLevel = 100;

constexpr uint8_t SourceLevelAddress(int index) {
    return uint8_t(kFirstSourceLevelAddress + index);
}

struct InputSource {
    int index;
    std::string caption;
};
using InputSources = std::vector<InputSource>;

// "HDMI1" ... "AUX3": the caption of a source in the layouts that do not rename it.
std::string_view DefaultSourceCaption(int index);

// The sources a layout of the input source window shows (512: all fourteen; unknown layouts as 512).
InputSources LayoutSources(int layout);

// The sources of a layout as the connected model shows them: JUNIPER at protocol version 20 also shows
// SPDIF1, below the others.
InputSources LayoutSources(int layout, std::string_view model, uint32_t protocolVersion);
// The input source window of a model: its layout's sources as the model shows them.
InputSources ModelSources(std::string_view model, uint32_t protocolVersion);

// The input settings window from the device extras: with extras[0] 0x55, rows 1..7 shown by bits 1..7
// of extras[1] and rows 8..13 by bits 0..5 of extras[2] (row 0 always), renamed by extras[3] ("Android"
// per bit, bit 0 also HDMI1..HDMI4 on rows 1..4) and extras[4] ("Bluetooth" on rows 8..13); row 11 reads
// "AUX" unless bit 5 of extras[4] is set, row 5 "SPDIF" unless bits 6 and 7 of extras[3] both are.
// Without the marker all fourteen rows with the default captions.
InputSources ExtrasSources(std::span<const uint8_t> extras);

// The sources the input-source command shows for this device: the settings window's when extras[0] is
// 0x55, otherwise the model's.
InputSources DeviceSources(std::span<const uint8_t> extras, std::string_view model, uint32_t protocolVersion);

// The source named by text: an index 0..13 or a caption (case-insensitive) among sources; -1 when the
// sources have no such row.
int FindSource(const InputSources& sources, std::string_view text);

}  // namespace dsptune
