// A drag on the microphone page's EQ panel in the running shell while the processor is slow to answer:
// the UI thread hands every step's sends to the link thread and goes on, and the wire still carries
// each step's biquad and band record, one request per reply, in the order of the steps.
#include <gtest/gtest.h>

#include <QTest>
#include <chrono>
#include <vector>

#include "core/dsp/band_record.h"
#include "core/link/opcodes.h"
#include "gui/app/input_pages.h"
#include "gui/app/shell_fixture.h"
#include "gui/eq/eq_editor_pane.h"
#include "gui/eq/eq_panel.h"
#include "gui/inputs/dialog_music.h"

namespace dsptune::testing {
namespace {

constexpr int kBand = 8;  // Mic A EQ band 9: biquad at module 1 address 18 + 8, record at 7 * 8
constexpr int kSteps = 3;

class MicEqDragTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        RegisterInputPages();
    }
};

TEST_F(MicEqDragTest, StepsReturnBeforeTheRepliesAndReachTheWireInStepOrder) {
    StartShell();
    auto* page = qobject_cast<CDialogMusic*>(view().editor());
    ASSERT_NE(page, nullptr);
    CEqPanel* panel = page->eqPane()->Panel();
    const QPoint grab(panel->Plot().left + panel->Band(kBand).markerX,
                      panel->Plot().top + panel->Band(kBand).markerY);
    QTest::mousePress(panel, Qt::LeftButton, {}, grab);
    ClearSent();
    sim.SetReplyDelay(std::chrono::milliseconds(100));

    for (int step = 1; step <= kSteps; ++step) QTest::mouseMove(panel, grab - QPoint(0, 12 * step));
    EXPECT_LT(sim.Received().size(), size_t(2 * kSteps));  // the later requests wait for their replies

    std::vector<Bytes> steps;
    for (const Bytes& payload : SentWithoutPolls(10))
        if (payload[0] == op::kDspWrite || payload[0] == op::kEqBlockWrite) steps.push_back(payload);
    ASSERT_EQ(steps.size(), size_t(2 * kSteps));
    double lastGain = panel->Band(kBand).gainMin;
    for (int step = 0; step < kSteps; ++step) {
        const Bytes& biquad = steps[size_t(2 * step)];
        const Bytes& record = steps[size_t(2 * step + 1)];
        EXPECT_EQ(Bytes(biquad.begin(), biquad.begin() + 5), (Bytes{op::kDspWrite, 0, 1, 18 + kBand, 5}))
            << step;
        ASSERT_EQ(Bytes(record.begin(), record.begin() + 3), (Bytes{op::kEqBlockWrite, 0, 7 * kBand}))
            << step;
        const double gain = (record[4] << 8 | record[5]) / 10.0 - 15;  // [0x85, address, length, gain...]
        EXPECT_GT(gain, lastGain) << step;                             // the pointer went up at every step
        lastGain = gain;
    }
    sim.SetReplyDelay(std::chrono::milliseconds(0));
    QTest::mouseRelease(panel, Qt::LeftButton, {}, grab - QPoint(0, 12 * kSteps));
}

}  // namespace
}  // namespace dsptune::testing
