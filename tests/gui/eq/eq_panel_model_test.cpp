// The owner's operations: the value rules of type, gain, Q and frequency, and the composite band.
#include <gtest/gtest.h>

#include <functional>

#include "core/dsp/crossover_family.h"
#include "eq_panel_fixture.h"

namespace dsptune::testing {
namespace {

// The tests call CEqPanel's operations directly, with no mouse input, and then read the bands
// back. The first two walk a table of cases and the third does so for the composite master, whose
// shape is spread over the codes of bands 9 to 12. Each case starts with SetEqSet, which puts the
// default bands back, so no case inherits values from the one before.
constexpr int kBand = 3;  // Mic A, 100 Hz

struct RuleCase {
    const char* name;
    std::function<void(CEqPanel&)> apply;
    int code;
    double gainDb, q, freqHz;
};

TEST_F(EqPanelTest, OwnerOperationsKeepBandValuesInsideTheirRules) {
    // The last four members are the band's whole expected state, so a case also catches side
    // effects on values it did not set. Too small a Q is treated in two ways: 0.01 is raised to
    // 0.1, while 1e-8 counts as zero and leaves 1.41 in place.
    const RuleCase cases[] = {
        {"gain clamps at 15", [](CEqPanel& p) { p.SetBandGain(kBand, 20); }, 1, 15, 1.41, 100},
        {"gain clamps at -15", [](CEqPanel& p) { p.SetBandGain(kBand, -16); }, 1, -15, 1.41, 100},
        {"low-pass: gain 0, Q 0.7",
         [](CEqPanel& p) {
             // A gain is set on both sides of the type change, and neither the 5 nor the 6 may
             // survive on a low-pass.
             p.SetBandGain(kBand, 5);
             p.SetBandType(kBand, 2);
             p.SetBandGain(kBand, 6);
         },
         2, 0, 0.7, 100},
        {"low shelf keeps its gain",
         [](CEqPanel& p) {
             p.SetBandType(kBand, 4);
             p.SetBandGain(kBand, 6);
         },
         4, 6, 0.7, 100},
        {"fixed shapes have no gain",
         [](CEqPanel& p) {
             p.SetBandType(kBand, 7);
             p.SetBandGain(kBand, 6);
         },
         7, 0, 1.41, 100},
        {"back to PEQ: Q 1.41",
         [](CEqPanel& p) {
             // The detour through the high shelf takes Q to 0.7, so 1.41 at the end shows that a
             // type change loads the new type's default.
             p.SetBandType(kBand, 5);
             p.SetBandType(kBand, 1);
         },
         1, 0, 1.41, 100},
        {"PEQ Q up to 30", [](CEqPanel& p) { p.SetBandQ(kBand, 40); }, 1, 0, 30, 100},
        {"Q down to 0.1", [](CEqPanel& p) { p.SetBandQ(kBand, 0.01); }, 1, 0, 0.1, 100},
        {"Q 0 is ignored", [](CEqPanel& p) { p.SetBandQ(kBand, 1e-8); }, 1, 0, 1.41, 100},
        {"high-pass Q up to 2",
         [](CEqPanel& p) {
             // The type has to come first because the Q limit depends on it: 5 would be allowed on
             // a PEQ but is cut to 2 here.
             p.SetBandType(kBand, 3);
             p.SetBandQ(kBand, 5);
         },
         3, 0, 2, 100},
        {"frequency 0 is ignored", [](CEqPanel& p) { p.SetBandFrequency(kBand, 0); }, 1, 0, 1.41, 100},
        {"frequency up to 20000", [](CEqPanel& p) { p.SetBandFrequency(kBand, 25000); }, 1, 0, 1.41, 20000},
        {"frequency down to 20", [](CEqPanel& p) { p.SetBandFrequency(kBand, 5); }, 1, 0, 1.41, 20},
        {"menu type 0 turns an ordinary band off", [](CEqPanel& p) { p.ApplyMenuType(kBand, 0); }, 0, 0, 1.41,
         100},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        panel.SetEqSet(0);
        c.apply(panel);
        const EqPanelBand& band = panel.Band(kBand);
        EXPECT_EQ(band.code, c.code);
        EXPECT_NEAR(band.gainDb, c.gainDb, 1e-6);
        EXPECT_NEAR(band.q, c.q, 1e-6);
        EXPECT_NEAR(band.freqHz, c.freqHz, 1e-3);
    }
}

TEST_F(EqPanelTest, SetEqSetGivesTheResetTableAndTheCompositeBand) {
    struct {
        int set, bands;
        float first, last;
        bool composite;
    } const cases[] = {{0, 15, 25, 16000, false},
                       {3, 7, 50, 3200, false},
                       {6, 10, 31, 16000, false},
                       {9, 13, 31, 16000, true},
                       {15, 5, 50, 800, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        panel.SetEqSet(c.set);
        EXPECT_EQ(panel.BandCount(), c.bands);
        EXPECT_FLOAT_EQ(panel.Band(0).freqHz, c.first);
        EXPECT_FLOAT_EQ(panel.Band(c.bands - 1).freqHz, c.last);
        EXPECT_EQ(panel.IsCompositeMaster(9), c.composite);
        // Bands 10 to 12 are read in every set, even in set 15 with its 5 bands, so Band must
        // accept indexes beyond BandCount.
        for (int b = 10; b <= 12; ++b) EXPECT_EQ(panel.Band(b).visible, !c.composite);
    }
}

// Collects the master's code followed by those of its three sections, the order in which the
// expected codes are listed.
CrossoverCodes CompositeCodes(const CEqPanel& panel) {
    CrossoverCodes codes{};
    for (int k = 0; k < 4; ++k) codes[size_t(k)] = uint8_t(panel.Band(9 + k).code);
    return codes;
}

TEST_F(EqPanelTest, CompositeMasterTakesWholeShapesFromTypesAndFamilies) {
    struct {
        const char* name;
        std::function<void(CEqPanel&)> apply;
        CrossoverCodes codes;
        // DisplayType is worked out from all four codes, so it can differ from the master's own
        // code: 18, 20, 1, 1 shows as 2.
        int displayType;
    } const cases[] = {
        {"LP", [](CEqPanel& p) { p.ApplyMenuType(9, 2); }, {18, 20, 1, 1}, 2},
        {"HP", [](CEqPanel& p) { p.ApplyMenuType(9, 3); }, {19, 21, 1, 1}, 3},
        {"LS", [](CEqPanel& p) { p.ApplyMenuType(9, 4); }, {4, 1, 1, 1}, 4},
        {"OFF is four flat PEQs",
         [](CEqPanel& p) {
             // The low-pass first fills two sections, so that type 0 has something to flatten. A
             // composite master ends with code 1, where an ordinary band gets 0.
             p.ApplyMenuType(9, 2);
             p.ApplyMenuType(9, 0);
         },
         {1, 1, 1, 1},
         1},
        {"family on a low-pass master",
         [](CEqPanel& p) {
             // The family keeps the direction of the current shape, so the master must be a
             // low-pass before family 7 is applied.
             p.ApplyMenuType(9, 2);
             p.ApplyCrossoverFamily(9, 7);
         },
         {12, 1, 1, 1},
         2},
        {"family on a flat PEQ master is a high-pass",
         [](CEqPanel& p) { p.ApplyCrossoverFamily(9, 2); },
         {15, 11, 15, 11},
         3},
        {"an unknown combination shows type 0",
         [](CEqPanel& p) {
             // Writing one section directly leaves 18, 7, 1, 1, which matches no known shape.
             p.ApplyMenuType(9, 2);
             p.SetBandType(10, 7);
         },
         {18, 7, 1, 1},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        panel.SetEqSet(7);
        // This gain must be gone after every case, even the low shelf, which keeps its gain on an
        // ordinary band.
        panel.SetBandGain(9, 5);
        c.apply(panel);
        EXPECT_EQ(CompositeCodes(panel), c.codes);
        EXPECT_EQ(panel.DisplayType(9), c.displayType);
        EXPECT_FLOAT_EQ(panel.Band(9).gainDb, 0);
    }
    panel.SetEqSet(0);
    panel.ApplyCrossoverFamily(3, 7);
    EXPECT_EQ(panel.Band(3).code, 1) << "families apply to composite masters only";
}

}  // namespace
}  // namespace dsptune::testing
