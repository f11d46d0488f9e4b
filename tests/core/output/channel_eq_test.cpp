/*
 * Covers resetting a channel's equaliser and writing its crossover. A reset rewrites bands 0 to 12
 * with values picked by the channel's role, while a crossover occupies bands 9 to 12 and is
 * recognised again from them. Both tests of sent writes rely on bands going out in ascending
 * order.
 */
#include "core/output/channel_eq.h"

#include <gtest/gtest.h>

#include "core/output/channel_settings.h"
#include "output_test.h"

namespace dsptune::testing {
namespace {

class ChannelEqTest : public OutputTest {
  protected:
    // Joins the expected writes of bands first to last, both included, in the order they should be
    // sent.
    std::vector<std::string> BandsSent(int set, int first, int last) const {
        std::vector<std::string> out;
        for (int band = first; band <= last; ++band) {
            const auto sent = BandSent(set, band);
            out.insert(out.end(), sent.begin(), sent.end());
        }
        return out;
    }
};

// CH6 plays SUB in the factory image, CH1 FR.
TEST_F(ChannelEqTest, ResetFollowsTheRoleAndLeavesTheSplitFiltersAlone) {
    // The four codes belong to bands 9 to 12. For SUB the first two differ from the rest and all
    // four sit at 100 Hz; for FR all are alike at 16000 Hz.
    const struct {
        int channel;
        std::array<int, 4> crossoverCodes;
        float crossoverHz, band2Hz;
    } cases[] = {{5, {18, 20, 1, 1}, 100, 250}, {0, {1, 1, 1, 1}, 16000, 125}};
    for (const auto& c : cases) {
        const int set = ChannelEqSet(c.channel);
        usb.Clear();
        ResetChannelEq(session, c.channel);
        EXPECT_EQ(Sent(), BandsSent(set, 0, 12)) << c.channel;
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(Band(set, 9 + k).code, c.crossoverCodes[size_t(k)]) << c.channel << "/" << k;
            EXPECT_EQ(Band(set, 9 + k).freqHz, c.crossoverHz) << c.channel << "/" << k;
        }
        EXPECT_EQ(Band(set, 2).freqHz, c.band2Hz);
        EXPECT_EQ(Band(set, 13).freqHz, 500);
        EXPECT_EQ(Band(set, 14).freqHz, 1000);
    }
}

TEST_F(ChannelEqTest, RoleOutsideTheListResetsFlat) {
    // Channel 5 is SUB from the factory, so without the change of role its band 9 would be reset
    // to 100 Hz.
    WriteRole(session, 5, 9);
    ResetChannelEq(session, 5);
    EXPECT_EQ(Band(ChannelEqSet(5), 9).code, kFilterPeq);
    EXPECT_EQ(Band(ChannelEqSet(5), 9).freqHz, 16000);
}

TEST_F(ChannelEqTest, CrossoverFamilyCodesAtTheGivenFrequency) {
    const int set = ChannelEqSet(1);
    ASSERT_TRUE(WriteCrossover(session, 1, 2, true, 2000));  // LinkwitzRiely 36dB, high-pass
    EXPECT_EQ(Sent(), BandsSent(set, 9, 12));
    // The family's two codes alternate over the four bands.
    const int codes[] = {15, 11, 15, 11};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(Band(set, 9 + k).code, codes[k]) << k;
        EXPECT_EQ(Band(set, 9 + k).freqHz, 2000) << k;
        EXPECT_FLOAT_EQ(Band(set, 9 + k).q, 1.414f) << k;  // the factory Q stays
    }
    // Reads the shape back from the bands just written, so family 2 and the high-pass type must be
    // recoverable from what was stored.
    const CrossoverShape shape = ChannelCrossoverOf(session, 1);
    EXPECT_TRUE(shape.matched);
    EXPECT_EQ(shape.family, 2);
    EXPECT_EQ(shape.type, kFilterHighPass);

    usb.Clear();
    // Both the family one past the last and channel 8, which does not exist, return false before
    // anything is sent.
    EXPECT_FALSE(WriteCrossover(session, 1, kCrossoverFamilyCount, false, 2000));
    EXPECT_FALSE(WriteCrossover(session, 8, 0, false, 2000));
    EXPECT_TRUE(Sent().empty());
}

}  // namespace
}  // namespace dsptune::testing
