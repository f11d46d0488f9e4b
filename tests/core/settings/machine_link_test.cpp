// The machine settings and the factory restore of a mode slot on the wire: what goes out, which copy
// changes, and what the simulated processor makes of it.
#include "core/settings/machine_link.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "core/link/opcodes.h"
#include "core/settings/machine_settings.h"
#include "core/sim/simulated_hid_backend.h"
#include "core/sim/simulated_processor.h"
#include "core/state/synchronize.h"
#include "support/captured_link.h"

namespace dsptune::testing {
namespace {

// One opcode byte followed by the whole record.
constexpr size_t kRecordPayload = 1 + kMachineSettingsSize;

class MachineLinkTest : public CoreTest {};

TEST_F(MachineLinkTest, ApplySendsTheEditedCopyAndMakesItTheAppliedOne) {
    MachineRecord edited{};
    // Steps of 3 modulo 256 do not repeat within 256 bytes (1, 4, 7, ...), so a shifted, swapped
    // or missing byte shows up in the comparison.
    for (size_t i = 0; i < edited.size(); ++i) edited[i] = uint8_t(i * 3 + 1);
    session.device.machineEdited = edited;

    ASSERT_TRUE(ApplyMachineSettings(session));
    Bytes expected{op::kWriteMachine};
    expected.insert(expected.end(), edited.begin(), edited.end());
    EXPECT_EQ(usb.Payloads(kRecordPayload), std::vector<Bytes>{expected});
    EXPECT_EQ(session.device.machineApplied, edited);
}

TEST_F(MachineLinkTest, ApplyWithoutAProcessorSendsNothingAndKeepsTheAppliedCopy) {
    session.link.connected = false;
    // Taken before the edit, so the check below proves that a failed apply does not copy the
    // edited record over the applied one. The edit itself must survive, so that it can be applied
    // later.
    const MachineRecord applied = session.device.machineApplied;
    session.device.machineEdited[5] = 40;
    EXPECT_FALSE(ApplyMachineSettings(session));
    EXPECT_TRUE(usb.Payloads(1).empty());
    EXPECT_EQ(session.device.machineApplied, applied);
    EXPECT_EQ(session.device.machineEdited[5], 40);
}

TEST_F(MachineLinkTest, FactoryRestorePausesThePollAndMakesTheSlotCurrent) {
    session.link.pollAllowed = true;
    // A value other than zero, so that the clearing by PrepareSlotSwitch can be seen.
    session.device.status.Set(8, 200);
    ASSERT_TRUE(PrepareSlotSwitch(session, 2));
    // All of this has to hold before SendFactoryRestore runs: poll stopped, status cleared and
    // slot 2 already current.
    EXPECT_FALSE(session.link.pollAllowed);
    EXPECT_EQ(session.device.status[8], 0);
    EXPECT_EQ(session.link.currentModeSlot, 2);
    SendFactoryRestore(session, 2);
    // The reset is the only payload, so PrepareSlotSwitch sends nothing itself.
    EXPECT_EQ(usb.Payloads(2), (std::vector<Bytes>{{op::kResetSlot, 2}}));
}

TEST_F(MachineLinkTest, FactoryRestoreNeedsAProcessorAndASlot) {
    // The first case has a valid slot but no connection; the other two are connected with slots
    // outside the range. The state is set anew in each round, so every refusal is shown to leave
    // the poll and the current slot alone.
    for (const auto& [connected, slot] : {std::pair{false, 1}, {true, 4}, {true, -1}}) {
        session.link.connected = connected;
        session.link.pollAllowed = true;
        session.link.currentModeSlot = 0;
        EXPECT_FALSE(PrepareSlotSwitch(session, slot)) << connected << slot;
        EXPECT_TRUE(session.link.pollAllowed);
        EXPECT_EQ(session.link.currentModeSlot, 0);
    }
}

// Against the simulated processor over its HID device.
class MachineOnProcessorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        session.SetEvents(&events);
        // The backend has to be in place before ConnectUsb, which opens the device through it.
        session.usb().SetHidBackend(&hid);
        ASSERT_TRUE(session.ConnectUsb());
    }
    void TearDown() override {
        // The order matters: the session is closed and its workers are joined first, and only then
        // are the event sink and the backend detached, so no worker is left that could still use
        // them.
        session.Close(false);
        JoinSynchronizationWorkers(session);
        session.SetEvents(nullptr);
        session.usb().SetHidBackend(nullptr);
    }
    long ReadsFinished() const {
        const auto all = events.Events();
        // Counts only the ends reported with both parameters 0; a kMsgSyncDone with other values
        // does not count.
        return std::count(all.begin(), all.end(), std::tuple<int, intptr_t, intptr_t>{kMsgSyncDone, 0, 0});
    }
    // True once one more full read than before has reported its end (within a bound far above its
    // duration).
    bool AnotherReadFinished(long before) const {
        // A steady clock keeps the bound independent of changes to the system time. The loop looks
        // every 5 ms and gives up after 20 s, so a read that never ends fails the test instead of
        // hanging it.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (ReadsFinished() == before) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
    // Members are destroyed in reverse order, so the session goes first, while the events, backend
    // and processor it points to still exist. The backend is built on the processor and must
    // follow it.
    SimulatedProcessor processor;
    SimulatedHidBackend hid{processor};
    RecordedEvents events;
    Session session;
};

TEST_F(MachineOnProcessorTest, TheProcessorKeepsWhatIsAppliedAndReportsItBack) {
    RequestMachineSettings(session);
    ASSERT_TRUE(session.WaitUntilSent(kReplyWait));
    EXPECT_EQ(session.device.machineApplied, processor.machineSettings());

    // A reference into the session: the setters below change the very record that
    // ApplyMachineSettings sends.
    MachineRecord& edited = session.device.machineEdited;
    // Byte 8 has to reach the processor unchanged along with the edited bytes.
    edited[8] = 0x93;  // lock flags, never edited
    SetMaxVolume(edited, VolumeChannel::kMusic, 45);
    SetRoute(edited, SurroundRoute::kBoth);
    ASSERT_TRUE(ApplyMachineSettings(session));
    ASSERT_TRUE(session.WaitUntilSent(kReplyWait));
    EXPECT_EQ(processor.machineSettings(), edited);

    // Both copies are zeroed, so the equalities below can only come from the processor's reply,
    // which fills the applied and the edited copy alike.
    session.device.machineApplied.fill(0);
    session.device.machineEdited.fill(0);
    RequestMachineSettings(session);
    ASSERT_TRUE(session.WaitUntilSent(kReplyWait));
    EXPECT_EQ(session.device.machineApplied, processor.machineSettings());
    EXPECT_EQ(session.device.machineEdited, processor.machineSettings());
}

TEST_F(MachineOnProcessorTest, FactoryRestoreIsFollowedByTheReadOfTheRestoredSlot) {
    ASSERT_EQ(SynchronizeData(session).result, SyncResult::kComplete);
    const Image factory = processor.image();
    // Changes the processor's working image; the store command after it puts that image into slot
    // 1.
    processor.Handle(Bytes{op::kDspWrite, 0, 1, 14, 1, 0x42, 0x20, 0, 0});  // microphone volume
    processor.Handle(Bytes{op::kStoreSlot, 1});
    // Without a real difference in slot 1 the comparison after the restore would prove nothing.
    ASSERT_NE(processor.slotImage(1), factory);

    // Must be taken before the restore is sent: the first synchronization may already be counted,
    // and the new read could end before a later count.
    const long readsBefore = ReadsFinished();
    ASSERT_TRUE(PrepareSlotSwitch(session, 1));
    SendFactoryRestore(session, 1);
    ASSERT_TRUE(session.WaitUntilSent(kReplyWait));
    // The processor's answer started the read; it ends with the poll allowed again.
    ASSERT_TRUE(AnotherReadFinished(readsBefore));
    // No worker may still be writing to the session when its image is compared below.
    JoinSynchronizationWorkers(session);
    EXPECT_EQ(processor.slotImage(1), factory);
    EXPECT_EQ(processor.currentSlot(), 1);
    EXPECT_TRUE(session.device.image == factory);
    EXPECT_EQ(session.link.currentModeSlot, 1);
    EXPECT_TRUE(session.link.pollAllowed);
}

}  // namespace
}  // namespace dsptune::testing
