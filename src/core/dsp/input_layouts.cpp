/*
 * Builds the list of music sources a device offers, as pairs of index and caption in display
 * order. DeviceSources picks the route: the marker in the first extra byte leads to ExtrasSources,
 * which reads rows and captions from bits, while other devices get a fixed layout chosen by model
 * name. Both routes fall back to the fourteen default captions when they have nothing more
 * specific. FindSource resolves typed text against such a list.
 */
#include "core/dsp/input_layouts.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "core/dsp/input_source_layout.h"

namespace dsptune {
namespace {

// The position in this array is the source index, so the order must not change.
constexpr std::array<std::string_view, kInputSourceCount> kDefaultCaptions{
    "HDMI1",  "HDMI2", "HDMI3", "HDMI4", "HDMI5", "SPDIF1", "SPDIF2",
    "SPDIF3", "COAX1", "COAX2", "COAX3", "AUX1",  "AUX2",   "AUX3"};

struct LayoutRow {
    int index;
    std::string_view caption;
};

struct LayoutRows {
    int layout;
    std::vector<LayoutRow> rows;
};

// The table is built on the first call and then shared. Row order is display order, and an index
// can carry another caption per layout: 3 is "Android" in 527 but "HDMI4" in 530.
const std::vector<LayoutRows>& Layouts() {
    static const std::vector<LayoutRows> layouts = {
        {527, {{3, "Android"}, {0, "HDMI1"}, {1, "HDMI2"}, {2, "HDMI3"}}},
        {528, {{11, "AUX"}, {5, "SPDIF"}, {8, "COAX"}}},
        {529, {{5, "SPDIF1"}, {11, "AUX"}}},
        {530, {{0, "HDMI1"}, {1, "HDMI2"}, {2, "HDMI3"}, {3, "HDMI4"}, {5, "SPDIF1"}, {11, "AUX1"}}},
        {532,
         {{0, "Android"},
          {1, "HDMI1"},
          {2, "HDMI2"},
          {3, "HDMI3"},
          {5, "SPDIF1"},
          {6, "SPDIF2"},
          {11, "AUX1"}}},
        {534,
         {{0, "HDMI1"},
          {1, "HDMI2"},
          {2, "HDMI3"},
          {3, "HDMI4"},
          {5, "SPDIF1"},
          {6, "SPDIF2"},
          {11, "AUX1"},
          {12, "Bluetooth"}}},
        {535, {{5, "SPDIF1"}, {6, "SPDIF2"}, {8, "COAX1"}, {9, "COAX2"}, {11, "AUX1"}}},
        {536, {{0, "Android"}, {1, "HDMI1"}, {2, "HDMI2"}, {5, "SPDIF1"}}},
        {537,
         {{0, "HDMI1"},
          {1, "HDMI2"},
          {2, "HDMI3"},
          {3, "HDMI4"},
          {4, "HDMI5"},
          {5, "SPDIF1"},
          {6, "SPDIF2"},
          {11, "AUX"},
          {12, "Bluetooth"}}},
        {538, {{5, "SPDIF1"}, {11, "AUX1"}}},
        {539, {{5, "SPDIF1"}, {11, "AUX1"}}},
        {540, {{0, "HDMI1"}, {1, "HDMI2"}, {2, "HDMI3"}, {3, "HDMI4"}, {5, "SPDIF1"}, {11, "AUX1"}}},
        {541, {{11, "RCA"}, {12, "SC-USB"}, {13, "Bluetooth"}, {5, "Digital"}}},
    };
    return layouts;
}

InputSources AllSources() {
    InputSources sources;
    for (int i = 0; i < kInputSourceCount; ++i) sources.push_back({i, std::string(DefaultSourceCaption(i))});
    return sources;
}

bool Bit(uint8_t byte, int bit) {
    return (byte >> bit) & 1;
}

// The four-iterator std::equal also rejects texts of different length. The casts matter because
// toupper is undefined for negative char values.
bool SameText(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
    });
}

constexpr int kJuniperExtraRow = 5;
constexpr uint32_t kJuniperExtraRowVersion = 20;
constexpr size_t kExtrasUsed = 5;

}  // namespace

// There is no range check: index must be 0..13.
std::string_view DefaultSourceCaption(int index) {
    return kDefaultCaptions[size_t(index)];
}

InputSources LayoutSources(int layout) {
    for (const LayoutRows& entry : Layouts()) {
        if (entry.layout != layout) continue;
        InputSources sources;
        for (const LayoutRow& row : entry.rows) sources.push_back({row.index, std::string(row.caption)});
        return sources;
    }
    return AllSources();
}

InputSources LayoutSources(int layout, std::string_view model, uint32_t protocolVersion) {
    InputSources sources = LayoutSources(layout);
    // The version must be exactly 20; a later one does not get the row. JUNIPER's own layout 527
    // holds rows 3, 0, 1 and 2, so the added row 5 is no duplicate there.
    if (SameText(model, "JUNIPER") && protocolVersion == kJuniperExtraRowVersion)
        sources.push_back({kJuniperExtraRow, std::string(DefaultSourceCaption(kJuniperExtraRow))});
    return sources;
}

InputSources ModelSources(std::string_view model, uint32_t protocolVersion) {
    return LayoutSources(InputSourceLayout(model), model, protocolVersion);
}

InputSources ExtrasSources(std::span<const uint8_t> extras) {
    // Position equals source index in this list, so the bit tests below can address rows directly.
    // Renaming has to finish before the rows are picked, because shown receives copies.
    InputSources all = AllSources();
    if (extras.size() < kExtrasUsed || extras[0] != kInputSettingsMarker) return all;
    const uint8_t shown1 = extras[1], shown2 = extras[2], android = extras[3], bluetooth = extras[4];
    if (android != 0) {
        for (int i = 0; i < 8; ++i)
            if (Bit(android, i)) all[size_t(i)].caption = "Android";
        // Runs after the loop so that it overrides it: with 0x03 the loop names rows 0 and 1
        // "Android", then bit 0 turns row 1 back into "HDMI1".
        if (Bit(android, 0))
            for (int i = 1; i <= 4; ++i) all[size_t(i)].caption = "HDMI" + std::to_string(i);
    }
    if (bluetooth != 0)
        for (int i = 0; i < 6; ++i)
            if (Bit(bluetooth, i)) all[size_t(8 + i)].caption = "Bluetooth";
    // This and the next line come last and win over the names set above. With bluetooth 0x08, row
    // 11 is first named "Bluetooth" and then "AUX"; with 0x28 it stays "Bluetooth".
    if (!Bit(bluetooth, 5)) all[11].caption = "AUX";
    if (!(Bit(android, 6) && Bit(android, 7))) all[5].caption = "SPDIF";

    InputSources shown{all[0]};
    // For example, shown1 0x22 adds rows 1 and 5 after row 0, and shown2 0x08 adds row 11.
    for (int i = 1; i <= 7; ++i)
        if (Bit(shown1, i)) shown.push_back(all[size_t(i)]);
    for (int i = 8; i < kInputSourceCount; ++i)
        if (Bit(shown2, i - 8)) shown.push_back(all[size_t(i)]);
    return shown;
}

InputSources DeviceSources(std::span<const uint8_t> extras, std::string_view model,
                           uint32_t protocolVersion) {
    // Empty extras count as 0, which is not the marker, so the model decides. Extras that have the
    // marker but fewer than five bytes still go to ExtrasSources and give all fourteen rows, not
    // the model's layout.
    const uint8_t first = extras.empty() ? 0 : extras[0];
    if (ChooseInputSourceWindow(first, model).dialog == kInputSettingsDialog) return ExtrasSources(extras);
    return ModelSources(model, protocolVersion);
}

int FindSource(const InputSources& sources, std::string_view text) {
    int index = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
    // Only text that is a number to its last character is matched by index; "5" is an index, while
    // "5x" is compared with the captions. Where several rows share a caption, the first one is
    // returned.
    const bool number = error == std::errc() && end == text.data() + text.size();
    for (const InputSource& source : sources)
        if (number ? source.index == index : SameText(source.caption, text)) return source.index;
    return -1;
}

}  // namespace dsptune
