/*
 * Checks which dialog and layout numbers are chosen for the input source window. An extra byte of
 * exactly 0x55 gives dialog 542 and layout 0; with other values the dialog is 512 and the model
 * name, in either case, picks the layout.
 */
#include "core/dsp/input_source_layout.h"

#include <gtest/gtest.h>

namespace dsptune {
namespace {

TEST(InputSourceWindow, ModelChoosesTheLayoutUnlessTheDeviceMarksInputSettings) {
    const struct {
        uint8_t extra;
        const char* model;
        int dialog, layout;
    } cases[] = {
        {0x55, "JUNIPER", 542, 0}, {0x00, "juniper", 512, 527}, {0x00, "Larch2", 512, 536},
        {0x00, "MAPLE", 512, 536}, {0x00, "daphne", 512, 538},  {0x00, "PINE", 512, 541},
        {0x00, "IVY", 512, 512},   {0x54, "ROWAN", 512, 530},
    };
    for (const auto& c : cases) {
        const InputSourceChoice choice = ChooseInputSourceWindow(c.extra, c.model);
        EXPECT_EQ(choice.dialog, c.dialog) << c.model;
        EXPECT_EQ(choice.layout, c.layout) << c.model;
    }
}

}  // namespace
}  // namespace dsptune
