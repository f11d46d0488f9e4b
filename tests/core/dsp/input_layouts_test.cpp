/*
 * Checks which input sources a device offers, in which order and under which captions. The list
 * comes either from the six extras bytes, when the first is 0x55, or from a layout chosen by model
 * name and version. DeviceSources makes that choice, and FindSource then looks up typed text in
 * the resulting list. A source keeps its own index, which is not its row number.
 */
#include "core/dsp/input_layouts.h"

#include <gtest/gtest.h>

#include <array>

namespace dsptune {
namespace {

// "index=caption ..." top to bottom.
std::string Rows(const InputSources& sources) {
    std::string text;
    for (const InputSource& s : sources)
        text += (text.empty() ? "" : " ") + std::to_string(s.index) + "=" + s.caption;
    return text;
}

TEST(InputLayouts, EachModelShowsItsLayoutsSourcesInOrder) {
    const struct {
        const char* model;
        // The version can change a layout: JUNIPER gains SPDIF1 between 19 and 20. Model names
        // match in either case.
        uint32_t version;
        const char* rows;
    } cases[] = {
        {"ROWAN", 20, "0=HDMI1 1=HDMI2 2=HDMI3 3=HDMI4 5=SPDIF1 11=AUX1"},
        {"alder", 20, "11=AUX 5=SPDIF 8=COAX"},
        {"HAZEL", 20, "0=Android 1=HDMI1 2=HDMI2 3=HDMI3 5=SPDIF1 6=SPDIF2 11=AUX1"},
        {"PINE", 20, "11=RCA 12=SC-USB 13=Bluetooth 5=Digital"},
        {"IVY3", 20, "0=HDMI1 1=HDMI2 2=HDMI3 3=HDMI4 4=HDMI5 5=SPDIF1 6=SPDIF2 11=AUX 12=Bluetooth"},
        {"JUNIPER", 19, "3=Android 0=HDMI1 1=HDMI2 2=HDMI3"},
        {"juniper", 20, "3=Android 0=HDMI1 1=HDMI2 2=HDMI3 5=SPDIF1"},
        {"NUTMEG", 20,
         "0=HDMI1 1=HDMI2 2=HDMI3 3=HDMI4 4=HDMI5 5=SPDIF1 6=SPDIF2 7=SPDIF3 8=COAX1 9=COAX2 10=COAX3 "
         "11=AUX1 "
         "12=AUX2 13=AUX3"},
    };
    for (const auto& c : cases) EXPECT_EQ(Rows(ModelSources(c.model, c.version)), c.rows) << c.model;
}

TEST(InputLayouts, ExtrasChooseTheRowsAndTheirCaptions) {
    const struct {
        // Bytes 1 and 2 form a bit mask of the indexes shown: 0x08 in byte 2 is bit 8 + 3, index
        // 11. Index 0 appears even with its bit clear, and bits 14 and 15 add no row. Bits in
        // bytes 3 and 4 change captions: bit 0 of byte 3 makes index 0 Android and moves the HDMI
        // numbers up by one.
        std::array<uint8_t, 6> extras;
        const char* rows;
    } cases[] = {
        {{0x55, 0x02, 0x08, 0, 0, 0}, "0=HDMI1 1=HDMI2 11=AUX"},
        {{0x55, 0x1E, 0x00, 0x01, 0, 0}, "0=Android 1=HDMI1 2=HDMI2 3=HDMI3 4=HDMI4"},
        {{0x55, 0x00, 0x28, 0, 0x20, 0}, "0=HDMI1 11=AUX1 13=Bluetooth"},
        {{0x55, 0xE0, 0x09, 0xC0, 0x01, 0}, "0=HDMI1 5=SPDIF1 6=Android 7=Android 8=Bluetooth 11=AUX"},
        {{0x55, 0x20, 0x00, 0x40, 0, 0}, "0=HDMI1 5=SPDIF"},
        {{0x55, 0xFF, 0xFF, 0x05, 0, 0},
         "0=Android 1=HDMI1 2=HDMI2 3=HDMI3 4=HDMI4 5=SPDIF 6=SPDIF2 7=SPDIF3 8=COAX1 9=COAX2 10=COAX3 "
         "11=AUX "
         "12=AUX2 13=AUX3"},
    };
    for (const auto& c : cases) EXPECT_EQ(Rows(ExtrasSources(c.extras)), c.rows) << c.rows;
}

TEST(InputLayouts, TheMarkerDecidesBetweenExtrasAndModel) {
    const std::array<uint8_t, 6> marked{0x55, 0x02, 0, 0, 0, 0}, unmarked{0x54, 0x02, 0, 0, 0, 0};
    EXPECT_EQ(Rows(DeviceSources(marked, "ROWAN", 20)), "0=HDMI1 1=HDMI2");
    EXPECT_EQ(Rows(DeviceSources(unmarked, "ELM", 20)), "5=SPDIF1 11=AUX");
}

TEST(InputLayouts, ASourceIsFoundByIndexOrCaptionOfTheLayout) {
    const InputSources rowan = ModelSources("ROWAN", 20);
    // A number means the source's index, so "11" is found although ROWAN has six rows, while "4"
    // is not in its layout. The whole text has to match, so "1x" gives -1.
    const struct {
        const char* text;
        int index;
    } cases[] = {{"11", 11},   {"aux1", 11}, {"HDMI4", 3}, {"0", 0}, {"4", -1},
                 {"AUX2", -1}, {"14", -1},   {"-1", -1},   {"", -1}, {"1x", -1}};
    for (const auto& c : cases) EXPECT_EQ(FindSource(rowan, c.text), c.index) << c.text;
}

}  // namespace
}  // namespace dsptune
