#include "texts/version_mismatch_text.h"

#include <gtest/gtest.h>

namespace dsptune {
namespace {

// The model as the processor names it and its protocol version in two hex digits.
TEST(VersionMismatchText, NamesTheModelAndItsVersionInHex) {
    const struct {
        const char* model;
        uint32_t version;
        const char* text;
    } cases[] = {
        {"ROWAN", 20, "E:ROWAN_14 通信版本不匹配!"},
        {"ROWAN", 17, "E:ROWAN_11 通信版本不匹配!"},
        {"rowan", 5, "E:rowan_05 通信版本不匹配!"},
        {"ROWAN", 0x1A3, "E:ROWAN_1a3 通信版本不匹配!"},
    };
    for (const auto& c : cases) {
        IdentityRecord identity = IdentityRecord::StartValues();
        identity.setModelName(c.model);
        identity.setProtocolVersion(c.version);
        EXPECT_EQ(VersionMismatchText(identity), c.text) << c.model << " " << c.version;
    }
}

}  // namespace
}  // namespace dsptune
