/*
 * Checks that a captured editable state can be put back by sending just the differences.
 * CaptureEditable takes a snapshot of the session, and ApplyEditable moves the session to a given
 * snapshot, sending messages for what differs. Patched builds a target that reverses one step
 * while keeping later edits, which is how a single undo works. Clearing usb before each apply
 * leaves only that call's messages to compare.
 */
#include "core/edit/apply_editable.h"

#include <gtest/gtest.h>

#include "core/eq/eq_send.h"
#include "core/output/channel_links.h"
#include "core/output/channel_settings.h"
#include "core/output/features.h"
#include "core/output/output_test.h"
#include "core/output/room.h"

namespace dsptune::testing {
namespace {

class ApplyEditableTest : public OutputTest {
  protected:
    // A band of CH1 EQ, the role of CH4, the room width and the microphone bass level.
    void EditFourThings() {
        send_band(session, 7, 2, 1, 800, -4.5, 2.0);
        WriteRole(session, 3, kRoleSub);
        session.working.room.width = 7;
        WriteRoomGeometry(session);
        WriteMicBassLevel(session, -6.0f);
    }
    static void ExpectSameState(const EditableState& a, const EditableState& b) {
        EXPECT_TRUE(SameBytes(a, b));
        // The decoded room and bass level and the stored word 8/16, which carries the role set by
        // EditFourThings, are compared in addition to the bytes.
        EXPECT_EQ(a.working.room, b.working.room);
        EXPECT_EQ(a.working.micBassLevel, b.working.micBassLevel);
        EXPECT_EQ(a.shadows.Get(8, 16), b.shadows.Get(8, 16));
    }
};

TEST_F(ApplyEditableTest, SendsOnlyWhatDiffersAndRestoresEveryByte) {
    const EditableState before = CaptureEditable(session);
    const int role = ChannelRoleOf(session, 3);
    EditFourThings();
    const EditableState after = CaptureEditable(session);
    // Seven messages for the microphone bass when the earlier level is restored. Going back to the
    // edited level is checked by their number alone.
    const std::vector<std::string> micBassRising{"eq 1410",  Dsp(1, 68), Dsp(1, 71), Dsp(1, 69),
                                                 Dsp(1, 41), Dsp(1, 44), Dsp(1, 42)};

    usb.Clear();
    ApplyEditable(session, before);
    // The order matters as well as the content: room, microphone bass, band, then role.
    EXPECT_EQ(Sent(), Join({{"eq 1390"}, micBassRising, BandSent(7, 2), {Dsp(8, 16)}}));
    ExpectSameState(CaptureEditable(session), before);
    EXPECT_EQ(ChannelRoleOf(session, 3), role);

    usb.Clear();
    ApplyEditable(session, after);
    // Seven for the microphone bass plus four: one for the room, two for the band (coefficients
    // and record) and one for the role.
    EXPECT_EQ(Sent().size(), micBassRising.size() + 4);
    EXPECT_EQ(WordsSent(8, 16), std::vector<uint32_t>{uint32_t(kRoleSub)});
    EXPECT_EQ(Band(7, 2).freqHz, 800);
    ExpectSameState(CaptureEditable(session), after);

    usb.Clear();
    // The session already holds this state, so applying it again must return nothing and send
    // nothing.
    EXPECT_TRUE(ApplyEditable(session, after).empty());
    EXPECT_TRUE(Sent().empty());
}

TEST_F(ApplyEditableTest, PatchedTakesBackOneStepAndKeepsLaterEdits) {
    const EditableState start = CaptureEditable(session);
    const int role = ChannelRoleOf(session, 3);
    WriteRole(session, 3, kRoleSub);
    const EditableState afterRole = CaptureEditable(session);
    send_band(session, 15, 1, 1, 900, 3.0, 1.0);
    const EditableState now = CaptureEditable(session);

    usb.Clear();
    // The arguments are the current state, the state after the step and the state before it. Only
    // the role differs between the last two, so the later band edit at 900 Hz stays.
    ApplyEditable(session, Patched(now, afterRole, start));
    EXPECT_EQ(Sent(), std::vector<std::string>{Dsp(8, 16)});
    EXPECT_EQ(ChannelRoleOf(session, 3), role);
    EXPECT_EQ(Band(15, 1).freqHz, 900);

    // Undoing both steps in turn is the start, byte for byte.
    ApplyEditable(session, Patched(CaptureEditable(session), now, afterRole));
    ExpectSameState(CaptureEditable(session), start);
}

}  // namespace
}  // namespace dsptune::testing
