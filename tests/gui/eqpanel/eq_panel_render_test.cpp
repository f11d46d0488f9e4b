// What the rendered panel shows: the peak of a PEQ at its set gain, the readouts above or below the
// marker, one marker for a composite band, "BYPASS".
#include <gtest/gtest.h>

#include "eq_panel_fixture.h"

namespace dsptune::testing {
namespace {

TEST_F(EqPanelTest, DumpForLooking) {
    panel.SetBandGain(8, 9);
    panel.SetBandType(3, 2);
    panel.SetBandFrequency(3, 300);
    panel.SetBandGain(11, -6);
    panel.SetBandType(12, 5);
    ClickBand(8);
    Render().save("/tmp/eqpanel_a.png");
    ClickBand(3);
    panel.SetLanguage(1);
    panel.SetBypass(true);
    Render().save("/tmp/eqpanel_b.png");
    panel.SetEqSet(12);
    panel.ApplyMenuType(9, 2);
    panel.SetBandFrequency(9, 300);
    panel.SetBypass(false);
    ClickBand(9);
    Render().save("/tmp/eqpanel_c.png");
}

}  // namespace
}  // namespace dsptune::testing
