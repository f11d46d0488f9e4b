/*
 * Tests which output channels are edited together. Channels are grouped by their current role, not
 * their number, and a flag for each role pair decides whether an edit spreads. LinkedChannels
 * returns the channels to edit, and the caller then writes the setting to each one in turn.
 */
#include "core/output/channel_links.h"

#include <gtest/gtest.h>

#include "core/output/channel_settings.h"
#include "output_test.h"

namespace dsptune::testing {
namespace {

class ChannelLinksTest : public OutputTest {
  protected:
    // Puts the roles straight into the shadows, the first on channel 0, so no write is sent and
    // the tests can build layouts the factory image lacks.
    void SetRoles(std::initializer_list<int> roles) {
        int ch = 0;
        for (int role : roles) session.shadows.Set(OutputModule(ch++), output_address::kRole, role);
    }
};

TEST(ChannelLinksOption, AbsentValueLinksEveryPairAndFlagsAreTheFirstThreeBytes) {
    // An empty option means nothing was stored, and then all three links are on.
    EXPECT_EQ(ChannelLinks::FromOption({}), (ChannelLinks{true, true, true}));
    const uint8_t stored[] = {1, 0, 1, 0, 0, 0, 0, 0};
    const ChannelLinks links = ChannelLinks::FromOption(stored);
    EXPECT_EQ(links, (ChannelLinks{true, false, true}));
    // The five bytes after the flags are written as zero, so the stored value keeps its eight
    // bytes.
    EXPECT_EQ(links.ToOption(), (std::array<uint8_t, 8>{1, 0, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(ChannelLinks{}.ToOption(), (std::array<uint8_t, 8>{1, 1, 1, 0, 0, 0, 0, 0}));
}

// Factory roles: CH1 FR, CH2 FL, CH3 SBR, CH4 SBL, CH5 CEN, CH6 SUB, CH7 SR, CH8 SL.
TEST_F(ChannelLinksTest, LinkedSetsOfTheFactoryRoles) {
    // The first flag is the front pair. With it off, channel 0 still gets itself back, so its own
    // edit goes through; a missing channel such as 8 gets an empty list.
    const ChannelLinks on{}, frontOff{false, true, true};
    const struct {
        int channel;
        ChannelLinks links;
        std::vector<int> linked;
    } cases[] = {
        {0, on, {0, 1}}, {1, on, {0, 1}}, {0, frontOff, {0}}, {2, frontOff, {2, 3}},
        {6, on, {6, 7}}, {4, on, {4}},    {5, on, {5}},       {8, on, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(LinkedChannels(session, c.channel, c.links), c.linked) << c.channel;
}

TEST_F(ChannelLinksTest, SubAndCenterNeverSpreadAndEveryRoleOfThePairJoins) {
    SetRoles(
        {kRoleFrontRight, kRoleFrontRight, kRoleFrontLeft, kRoleSub, kRoleSub, kRoleCenter, kRoleCenter, 9});
    // Two FR channels and one FL form a single set of three, listed in ascending order whichever
    // member is asked for.
    EXPECT_EQ(LinkedChannels(session, 1, {}), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(LinkedChannels(session, 2, {}), (std::vector<int>{0, 1, 2}));
    // Two SUB channels do not join each other, nor do two centres, and role 9 on channel 7 stands
    // alone too.
    for (int ch : {3, 4, 5, 6, 7}) EXPECT_EQ(LinkedChannels(session, ch, {}), std::vector<int>{ch}) << ch;
    EXPECT_EQ(PairChannels(session, RolePair::kFront), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(PairChannels(session, RolePair::kSide).empty());
}

// An edit of the direct level on CH1 goes to every channel of its linked set, and only there.
TEST_F(ChannelLinksTest, LinkedDirectLevelReachesModulesFiveAndSix) {
    for (const ChannelLinks& links : {ChannelLinks{}, ChannelLinks{false, true, true}}) {
        // Clearing on each pass keeps the linked pass's writes out of the unlinked one's
        // comparison.
        usb.Clear();
        for (int ch : LinkedChannels(session, 0, links)) WriteMixLevel(session, ch, MixLevel::kDirect, 50);
        const std::vector<std::string> expected = links.front
                                                      ? std::vector<std::string>{"dsp 5.20", "dsp 6.20"}
                                                      : std::vector<std::string>{"dsp 5.20"};
        EXPECT_EQ(Sent(), expected);
    }
}

}  // namespace
}  // namespace dsptune::testing
