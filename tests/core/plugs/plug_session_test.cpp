// The plug procedures end to end against the simulated plug controller, over USB and TCP: the
// synchronisation, switching, adding and removing plugs (also with a failing and a silent plug),
// infrared learning, a scene run with its time-out, and the reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "core/link/opcodes.h"
#include "core/link/trace.h"
#include "core/link/zwave_frame.h"
#include "core/plugs/ir_key_file.h"
#include "core/plugs/plug_control.h"
#include "core/plugs/plug_memory.h"
#include "core/plugs/plug_record.h"
#include "core/plugs/plug_workers.h"
#include "core/plugs/scene.h"
#include "plug_fixture.h"

namespace dsptune::testing {
namespace {

// An upper limit, not a fixed delay: the waits return as soon as the awaited thing arrives.
constexpr auto kWait = std::chrono::seconds(5);

// Adds to the shared fixture the steps that the procedures have in common: synchronising, pumping
// queued events until an operation ends, and looking for a frame among what the processor
// received. Each test runs once per link.
class PlugSession : public PlugSessionTest {
  protected:
    // Returns void because ASSERT_TRUE can only be used in such a function.
    void Synchronize() { ASSERT_TRUE(SynchronizeReadZWAVEThreadProc(session)); }

    // Handles queued events until the operation of this function ends or kWait runs out. Repeats
    // of the same prompt in a row are stored once, so a test can compare the sequence of prompts
    // without depending on how many events arrived.
    PlugOperationEnd Await(uint8_t function, PlugOperationContext context) {
        return AwaitPlugOperation(session, events.queue, context, function, kWait,
                                  [&](const PlugEventAction& a) {
                                      if (prompts.empty() || prompts.back() != a.prompt)
                                          prompts.push_back(a.prompt);
                                  });
    }

    // Whether the processor has received the plug-controller frame carrying data.
    bool HasReceived(const Bytes& data) const {
        // The frame starts at byte 2 of the payload. The size check keeps the comparison inside
        // the payload, and bytes after the frame are ignored.
        const Bytes frame = zwave::MakeFrame(data);
        for (const Bytes& p : sim.Received())
            if (p.size() >= frame.size() + 2 && p[0] == op::kPlugFrame &&
                std::equal(frame.begin(), frame.end(), p.begin() + 2))
                return true;
        return false;
    }
    // The same, once it arrived (frames go out without waiting for a reply).
    bool ReceivedFrame(const Bytes& data) const {
        // Looks every 5 ms until the deadline, then once more, so that a frame arriving during the
        // last sleep still counts.
        const auto deadline = std::chrono::steady_clock::now() + kWait;
        while (!HasReceived(data) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return HasReceived(data);
    }

    // Collected over all Await calls of one test and not cleared between them, so front() is the
    // first prompt of the first operation.
    std::vector<PlugPrompt> prompts;
};

TEST_P(PlugSession, SynchronisationMirrorsTheNodesRecordsAndScenes) {
    Synchronize();
    EXPECT_TRUE(session.plugs.synchronised);
    // Plugs() leaves out the controller's own node, which is therefore checked separately.
    EXPECT_EQ(session.plugs.nodes.Plugs(), (std::vector<int>{5, 6, 7}));
    EXPECT_TRUE(session.plugs.nodes.present(kControllerNode));
    EXPECT_EQ(MirroredPlugRecord(session.plugs, 6), (PlugRecord{2, u"调压1"}));
    // The processor's memory is the reference: the scene in the session's copy must match the
    // bytes at the scene's address there.
    const auto memory = sim.plugMemory();
    SceneBytes powerOn;
    std::copy_n(memory.begin() + SceneAddress(kPowerOnScene), kSceneSize, powerOn.begin());
    EXPECT_EQ(session.plugs.memory.Scene(kPowerOnScene), powerOn);
    // The finish job must be the first item in the queue, so the synchronisation may not queue
    // other plug events before it.
    const auto job = events.queue.Next(kWait);
    ASSERT_TRUE(job && job->job);
    EXPECT_EQ(job->kind, PlugJobKind::kSynFinish);
}

TEST_P(PlugSession, SwitchingAPlugWaitsForItsCallback) {
    Synchronize();
    // Drops the finish job left by the synchronisation, so that the wait sees the events of this
    // operation alone. The tests below clear the queue for the same reason.
    events.queue.Clear();
    ASSERT_EQ(set_plug(session, kSimSwitchNode, zwave::kValueSwitchOn), SetPlugOutcome::kSent);
    const PlugOperationEnd end = Await(zwave::kSendData, Context());
    EXPECT_FALSE(end.timedOut);
    EXPECT_TRUE(Succeeded(end.action));
    // The level is checked in the simulated plug and then in the session, since the session has to
    // take over the value once the callback reports success.
    EXPECT_EQ(sim.plugController()->Level(kSimSwitchNode), 255);
    EXPECT_EQ(session.plugs.nodes.lastValue(kSimSwitchNode), 255);
    EXPECT_TRUE(session.plugs.completion);
}

TEST_P(PlugSession, AFailingPlugTimesOutTheSetAndASilentOneIsStopped) {
    Synchronize();
    // The two faults end differently: a failing plug still answers, with a failure that ends the
    // wait with a notice, while a silent one gives no callback and the wait itself runs out.
    sim.plugController()->SetPlugFault(kSimSwitchNode, SimPlugFault::kFails);
    sim.plugController()->SetPlugFault(kSimDimmerNode, SimPlugFault::kSilent);
    events.queue.Clear();
    set_plug(session, kSimSwitchNode, 0);
    const PlugOperationEnd failed = Await(zwave::kSendData, Context());
    EXPECT_TRUE(failed.action.timeoutNotice);
    EXPECT_FALSE(Succeeded(failed.action));

    set_plug(session, kSimDimmerNode, 40);
    // Calls the wait directly to use 300 ms instead of kWait, as nothing will arrive. No prompts
    // are needed, so the callback is empty.
    const PlugOperationEnd silent = AwaitPlugOperation(session, events.queue, Context(), zwave::kSendData,
                                                       std::chrono::milliseconds(300), {});
    EXPECT_TRUE(silent.timedOut);
    // Giving up must also send a stop to the controller; 0x13 is the Z-Wave send-data function.
    EXPECT_TRUE(ReceivedFrame({0x13, 0x05, 0x00}));
}

TEST_P(PlugSession, AddingAPlugExcludesIncludesAndStoresItsRecord) {
    Synchronize();
    events.queue.Clear();
    const PlugRecordBytes lamp = EncodePlugRecord({1, u"台灯"});
    StartAddPlug(session, lamp);
    // The add first excludes the plug from a network and then includes it, so the user is asked to
    // hold the button twice. The wait is for the add function, which comes last.
    const PlugOperationEnd end = Await(zwave::kAddNode, Context());
    ASSERT_FALSE(end.timedOut);
    EXPECT_TRUE(Succeeded(end.action));
    EXPECT_TRUE(end.action.refreshPlugLists);
    EXPECT_EQ(prompts, (std::vector<PlugPrompt>{PlugPrompt::kHoldFirstTime, PlugPrompt::kHoldSecondTime,
                                                PlugPrompt::kConfirmed, PlugPrompt::kNone}));
    // The new plug gets node 2 from the simulated controller, the lowest number free after the
    // controller's own 1.
    EXPECT_EQ(session.plugs.nodes.Plugs(), (std::vector<int>{2, 5, 6, 7}));
    EXPECT_EQ(session.plugs.memory.Record(2), lamp);
    // The record is in the session's copy at once, but its write to the processor may still be
    // queued; reading the processor's memory before it is sent could find the old bytes.
    ASSERT_TRUE(session.WaitUntilSent(kReplyWait));
    const auto memory = sim.plugMemory();
    EXPECT_TRUE(std::equal(lamp.begin(), lamp.end(), memory.begin() + PlugRecordAddress(2)));
    EXPECT_TRUE(ReceivedFrame(zwave::RemoveNodeStop()));
    EXPECT_TRUE(ReceivedFrame(zwave::AddNodeRequest()));
}

TEST_P(PlugSession, AFailingNewPlugEndsTheAddAndASilentOneTimesOut) {
    Synchronize();
    events.queue.Clear();
    // Node 0 stands for the plug that has no number yet, as in the fixture's button press.
    sim.plugController()->SetPlugFault(0, SimPlugFault::kFails);
    StartAddPlug(session, EncodePlugRecord({1, u"台灯"}));
    const PlugOperationEnd failed = Await(zwave::kAddNode, Context());
    EXPECT_EQ(failed.action.prompt, PlugPrompt::kAddFailed);
    EXPECT_EQ(failed.action.closing, PlugClosing::kAfterSecond);
    EXPECT_EQ(session.plugs.nodes.Plugs(), (std::vector<int>{5, 6, 7}));

    sim.plugController()->SetPlugFault(0, SimPlugFault::kSilent);
    StartAddPlug(session, EncodePlugRecord({1, u"台灯"}));
    // A silent plug never gets past the exclusion, so the wait is for the remove function, and the
    // stop frame carries its code 0x4B, not that of the add.
    const PlugOperationEnd silent = AwaitPlugOperation(session, events.queue, Context(), zwave::kRemoveNode,
                                                       std::chrono::milliseconds(400), {});
    EXPECT_TRUE(silent.timedOut);
    EXPECT_TRUE(ReceivedFrame({0x4B, 0x05, 0x00}));
}

TEST_P(PlugSession, RemovingAPlugMarksItAbsentAndDeletesItsKeyFile) {
    Synchronize();
    events.queue.Clear();
    // A switch plug has no use for a key file here; it exists to show that removal deletes the
    // file by node number. The folder reaches the operation through Context().
    ASSERT_TRUE(CreateIrKeyFile(folder.path(), kSimSwitchNode));
    // The plug to be removed has to have its button pressed, here 50 ms after the request, because
    // exclusion acts on the plug that answers and not on a number chosen by the session.
    sim.plugController()->SetButtonPress(kSimSwitchNode, std::chrono::milliseconds(50));
    StartRemovePlug(session);
    const PlugOperationEnd end = Await(zwave::kRemoveNode, Context());
    EXPECT_TRUE(Succeeded(end.action));
    EXPECT_EQ(prompts.front(), PlugPrompt::kHoldToRemove);
    EXPECT_EQ(session.plugs.nodes.Plugs(), (std::vector<int>{6, 7}));
    EXPECT_FALSE(std::filesystem::exists(IrKeyFilePath(folder.path(), kSimSwitchNode)));
    EXPECT_TRUE(ReceivedFrame(zwave::RemoveNodeStop()));
    // The simulator's list includes the controller, node 1, which Plugs() leaves out.
    EXPECT_EQ(sim.plugController()->Nodes(), (std::vector<int>{1, 6, 7}));

    sim.plugController()->SetButtonPress(kSimDimmerNode, std::chrono::milliseconds(50));
    sim.plugController()->SetPlugFault(kSimDimmerNode, SimPlugFault::kFails);
    StartRemovePlug(session);
    EXPECT_EQ(Await(zwave::kRemoveNode, Context()).action.prompt, PlugPrompt::kRemoveFailed);
    // A failed removal must leave the plug in the list, or the session would lose a plug that the
    // controller still knows.
    EXPECT_TRUE(session.plugs.nodes.present(kSimDimmerNode));
}

TEST_P(PlugSession, LearningAKeyMarksItLearnedAndAnUnlearnedKeyFailsToTransmit) {
    Synchronize();
    events.queue.Clear();
    sim.plugController()->SetLearnDelay(std::chrono::milliseconds(100));
    ASSERT_TRUE(EnsureIrKeyFile(folder.path(), kSimIrNode));
    PlugOperationContext learning = Context();
    // Names the key to mark when the learning succeeds; Context() has -1 here, which means no key.
    learning.learnKey = 3;
    // The command value is a base plus the key index, one base for learning and another for
    // transmitting.
    set_plug(session, kSimIrNode, uint8_t(zwave::kLearnKeyBase + 3));
    const PlugOperationEnd learned = Await(zwave::kSendData, learning);
    EXPECT_EQ(learned.action.prompt, PlugPrompt::kIrLearned);
    EXPECT_TRUE(ReadIrKeys(folder.path(), kSimIrNode)[3].learned);
    EXPECT_EQ(prompts.front(), PlugPrompt::kIrReady);

    // Key 4 was not learned, so the plug reports a failure; key 3 was learned above and goes
    // through.
    set_plug(session, kSimIrNode, uint8_t(zwave::kTransmitKeyBase + 4));
    EXPECT_EQ(Await(zwave::kSendData, Context()).action.prompt, PlugPrompt::kIrTransmitFailed);
    set_plug(session, kSimIrNode, uint8_t(zwave::kTransmitKeyBase + 3));
    EXPECT_EQ(Await(zwave::kSendData, Context()).action.prompt, PlugPrompt::kIrTransmitted);
}

// Scene 0 dims node 6 to 50 and transmits key 0 on node 7; node 6 is silent, so its command times
// out and the run goes on.
TEST_P(PlugSession, ASceneRunSkipsAbsentPlugsAndGoesOnAfterATimeOut) {
    Synchronize();
    sim.plugController()->SetPlugFault(kSimDimmerNode, SimPlugFault::kSilent);
    // Keeps the scene's first two commands and puts three more behind them. The last one goes to a
    // working plug, so its level shows that the run got past the skipped and the timed-out
    // commands.
    SceneCommands commands = DecodeScene(session.plugs.memory.Scene(0));
    commands[2] = {99, 99};              // an absent node
    commands[3] = {kHdmiTarget, 1};      // skipped
    commands[4] = {kSimSwitchNode, 99};  // after the others
    session.plugs.memory.SetScene(0, EncodeScene(commands));
    std::vector<std::string> traces;
    // Traces can come from the link's threads as well as from this one.
    std::mutex traceLock;
    SetTraceSink([&](const std::string& t) {
        std::lock_guard guard(traceLock);
        traces.push_back(t);
    });
    events.queue.Clear();
    RunSceneThreadProc(session, 0);
    // The sink holds references to the locals above, so it is removed before they go and before
    // traces is read without the lock.
    SetTraceSink(nullptr);
    // Exactly one time-out is expected, that of the silent node 6; the absent node and the HDMI
    // target may not cost a wait.
    EXPECT_EQ(std::count(traces.begin(), traces.end(), "ZWAVE_LoadMode Time out!\n"), 1);
    EXPECT_EQ(sim.plugController()->Level(kSimSwitchNode), 99);
    // HasReceived looks once. ReceivedFrame would spend the full five seconds here, as the frame
    // is not expected.
    EXPECT_FALSE(HasReceived(zwave::BasicSetRequest(99, 99)));
    std::vector<uint32_t> loadMode;
    // The scene ran on this thread, so its jobs are already queued and a zero wait is enough to
    // empty the queue.
    while (auto m = events.queue.Next(std::chrono::milliseconds(0)))
        if (m->job && m->kind == PlugJobKind::kLoadMode) loadMode.push_back(m->value);
    EXPECT_EQ(loadMode, (std::vector<uint32_t>{0, 1}));
}

TEST_P(PlugSession, ResetLeavesOnlyTheControllerAndZeroesTheScenes) {
    Synchronize();
    SynchronizeResetThreadProc(session);
    EXPECT_TRUE(session.plugs.nodes.Plugs().empty());
    EXPECT_TRUE(session.plugs.nodes.present(kControllerNode));
    // The scene writes may still be queued when the procedure returns, so the memory is read after
    // they are sent.
    ASSERT_TRUE(session.WaitUntilSent(kReplyWait));
    const auto memory = sim.plugMemory();
    // Covers everything from the first scene to the end of the memory, not just the scenes in use.
    EXPECT_TRUE(std::all_of(memory.begin() + kScenesAddress, memory.end(), [](uint8_t b) { return b == 0; }));
    EXPECT_EQ(memory[PlugRecordAddress(kSimSwitchNode)], 1);  // records stay
}

// Runs each test above over both links, named with the suffix Usb or Tcp.
INSTANTIATE_TEST_SUITE_P(Links, PlugSession, ::testing::Values(PlugLink::kUsb, PlugLink::kTcp), PlugLinkName);

// A plain test with its own objects, since the fixture's processor has a plug controller. The
// session is declared last and so goes first, before the backend and the processor it uses.
TEST(PlugSessionWithoutController, SynchronisationFindsNoNodeList) {
    SimulatedProcessor sim(SimOptions{.plugController = false});
    SimulatedHidBackend hid(sim);
    Session session;
    // Ten polls instead of the fixture's 50 let the search for a node list fail in about 0.1 s.
    session.plugs.waits.nodeListPolls = 10;
    session.usb().SetHidBackend(&hid);
    ASSERT_TRUE(session.ConnectUsb());
    EXPECT_FALSE(SynchronizeReadZWAVEThreadProc(session));
    EXPECT_FALSE(session.plugs.synchronised);
    session.Close(false);
}

}  // namespace
}  // namespace dsptune::testing
