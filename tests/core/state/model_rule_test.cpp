/*
 * Checks that applying the model rule leaves an input source byte alone when the named model has
 * that source, and changes it to one the model has when it does not. One test passes image and
 * model name directly, the other a device state that holds both.
 */
#include <gtest/gtest.h>

#include "core/state/default_image.h"
#include "core/state/device_state.h"
#include "core/state/model_rule.h"
#include "core/state/session.h"

namespace dsptune {
namespace {

TEST(ModelRule, ClampsTheInputSourceToTheModelsSet) {
    struct Case {
        const char* model;
        uint8_t source, expected;
    };
    // Names match whole and without regard to case: rowan turns 7 into 0 as ROWAN does, while
    // ROWANX, an unknown name and an empty one leave 7 alone.
    const Case cases[] = {
        {"ROWAN", 7, 0},   {"rowan", 7, 0},  {"Ginkgo", 11, 11}, {"ROWAN", 6, 6},
        {"Unknown", 7, 7}, {"ROWANX", 7, 7}, {"", 7, 7},         {"ALDER", 0, 11},
        {"HAZEL", 4, 3},   {"IVY3", 4, 4},   {"IVY3", 13, 5},    {"LARCH2", 3, 0},
        {"PINE", 13, 13},  {"PINE", 14, 11}, {"olive2", 9, 9},   {"NUTMEG", 255, 0},
    };
    for (const Case& c : cases) {
        Image image{};
        image[kInputSourceByte] = c.source;
        ApplyModelRule(image, c.model);
        EXPECT_EQ(image[kInputSourceByte], c.expected) << c.model << " " << int(c.source);
    }
}

TEST(ModelRule, UsesTheConnectedModelAndTheSessionsImage) {
    Session session;
    session.device.image[kInputSourceByte] = 7;
    session.device.identity.setModelName("Rowan");
    ApplyModelRule(session.device);
    EXPECT_EQ(session.device.image[kInputSourceByte], 0);
    EXPECT_EQ(session.device.image[kInputSourceByte - 1], 0);  // only the last byte of the word
}

}  // namespace
}  // namespace dsptune
