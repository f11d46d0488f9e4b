// The peak meter's bar follows its value tick by tick and holds the peak for a second of ticks.
#include <gtest/gtest.h>

#include "gui/widgets/peak_meter.h"

namespace dsptune {
namespace {

TEST(PeakMeterTest, BarRisesAtOnceFallsBySegmentsAndThePeakHolds) {
    CPeakMeter meter(1170);
    meter.SetValue(40);  // 6 of 15 segments
    meter.Refresh();
    EXPECT_EQ(meter.LitSegments(), 6);
    meter.SetValue(250);  // clamped to the top of 0..100
    meter.Refresh();
    EXPECT_EQ(meter.LitSegments(), 15);
    EXPECT_EQ(meter.PeakSegment(), 14);

    meter.SetValue(0);
    for (int tick = 1; tick <= CPeakMeter::kPeakHoldTicks; ++tick) {
        meter.Refresh();
        EXPECT_EQ(meter.LitSegments(), std::max(0, 15 - tick));
        EXPECT_EQ(meter.PeakSegment(), 14) << "tick " << tick;
    }
    meter.Refresh();
    EXPECT_EQ(meter.PeakSegment(), 13);
}

}  // namespace
}  // namespace dsptune
