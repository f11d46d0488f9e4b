/*
 * Tests the transfer of the whole image between session and processor and the workers that run it.
 * The fixture's captured link shows the exact requests; a small device that answers through the
 * session drives a full read, and a simulated processor serves both workers from end to end. A
 * read first checks the identity and goes on to the image only when the protocol version fits. The
 * workers post an event with their outcome, keep that outcome in the session and let the status
 * poll run again. The last tests cover the mode slot taken from a file name and the storing into
 * it.
 */
#include "core/state/synchronize.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "core/link/codec.h"
#include "core/sim/simulated_hid_backend.h"
#include "core/sim/simulated_processor.h"
#include "core/state/device_state.h"
#include "core/state/dispatcher.h"
#include "core/state/session.h"
#include "support/captured_link.h"

namespace dsptune {
namespace {

using Event = std::tuple<int, intptr_t, intptr_t>;

class SynchronizeTest : public testing::CoreTest {
  protected:
    void TearDown() override {
        // The workers use the session, so they have to be finished before the base class takes its
        // parts down.
        JoinSynchronizationWorkers(session);
        CoreTest::TearDown();
    }
};

TEST_F(SynchronizeTest, ReadImageRequestsTheImageIn56ByteChunks) {
    ReadImage(session);
    const std::vector<Bytes> requests = usb.Payloads(5);
    ASSERT_EQ(requests.size(), 63u);
    for (size_t i = 0; i < 62; ++i) {
        EXPECT_EQ(requests[i], (Bytes{0x30, uint8_t(56 * i >> 8), uint8_t(56 * i), 56, 0})) << i;
    }
    // 62 requests of 56 bytes cover 3472 bytes, which is 0x0D90, the address of the last one; the
    // remaining 46 make up the image size of 3518. Addresses go out high byte first.
    EXPECT_EQ(requests[62], (Bytes{0x30, 0x0D, 0x90, 46, 0}));
}

TEST_F(SynchronizeTest, WriteImageSendsTheWholeImageThenStores) {
    Image& image = session.device.image;
    // The pattern repeats only every 256 bytes, so neighbouring blocks of 56 differ and a swapped
    // pair would show in the comparison below.
    for (size_t i = 0; i < kImageSize; ++i) image[i] = uint8_t(i * 13 + 5);

    WriteImage(session);
    const std::vector<Bytes> writes = usb.Payloads(kMaxUsbPayload);
    ASSERT_EQ(writes.size(), 64u);
    Bytes written;
    for (size_t i = 0; i < 63; ++i) {
        const Bytes& w = writes[i];
        EXPECT_EQ(w[0], 0x31) << i;
        // Each block must start where the bytes gathered so far end, which rules out gaps,
        // overlaps and a wrong order.
        EXPECT_EQ(size_t(w[1] << 8 | w[2]), written.size()) << i;
        written.insert(written.end(), w.begin() + 4, w.begin() + 4 + w[3]);
    }
    EXPECT_EQ(Bytes(writes[62].begin(), writes[62].begin() + 4), (Bytes{0x31, 0x0D, 0x90, 46}));
    EXPECT_EQ(written, Bytes(image.begin(), image.end()));
    // The store command must be the last report, after all 63 blocks, with zeros behind its
    // opcode.
    Bytes store(kMaxUsbPayload, 0);
    store[0] = 0x32;
    EXPECT_EQ(writes[63], store);
}

// Answers every report through the dispatcher: 127 with the given protocol version, 128 with a model
// name, 48 with the zero bytes asked for at the asked address, everything else with its bare opcode.
class IdentityDevice : public ReportWriter {
  public:
    IdentityDevice(Session& session, uint8_t version) : session_(session), version_(version) {}

    int WriteReport(const Report& report) override {
        const uint8_t opcode = report[1];
        {
            // The lock covers only the list and is released before OnMessage. The mutex is not
            // recursive, so a write made from inside that call would otherwise wait for itself.
            std::lock_guard guard(lock_);
            opcodes_.push_back(opcode);
        }
        Bytes reply{kReportId, opcode};
        if (opcode == 127) reply.push_back(version_);
        if (opcode == 128) reply.insert(reply.end(), {'R', 'O', 'W', 'A', 'N', 0});
        if (opcode == 48) {
            // Copies the two address bytes and the length from the request, then adds as many
            // zeros as that length: a request for 46 bytes gets 3 + 46 bytes after the opcode.
            reply.insert(reply.end(), report.begin() + 2, report.begin() + 5);
            reply.resize(reply.size() + report[4], 0);
        }
        session_.OnMessage(reply.data(), reply.size());
        return int(report.size());
    }
    Bytes Opcodes() const {
        std::lock_guard guard(lock_);
        return opcodes_;
    }

  private:
    Session& session_;
    uint8_t version_;
    mutable std::mutex lock_;
    Bytes opcodes_;
};

TEST_F(SynchronizeTest, FullReadRetriesTheIdentityOnceOnAWrongVersion) {
    Bytes fullRead{128, 127, 129, 126, 7};
    // A full read is the four identity requests and opcode 7, then 63 image requests, then 146 and
    // 98: 70 in all.
    fullRead.insert(fullRead.end(), 63, 0x30);
    fullRead.insert(fullRead.end(), {146, 98});
    const struct {
        uint8_t version;
        Bytes opcodes;
        SyncResult result;
    } cases[] = {
        {17, {128, 127, 129, 126, 128, 127, 129, 126}, SyncResult::kVersionMismatch},
        {20, fullRead, SyncResult::kComplete},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.version));
        IdentityDevice device(session, c.version);
        session.usb().AttachWriter(&device);
        // Both cases share one session, so the identity and the two flags are set anew; otherwise
        // values left by the first case could satisfy the second.
        session.device.identity = IdentityRecord::StartValues();
        session.link.sessionReady = true;
        session.link.parametersModified = true;

        const bool complete = c.result == SyncResult::kComplete;
        EXPECT_EQ(SynchronizeData(session).result, c.result);
        EXPECT_EQ(device.Opcodes(), c.opcodes);
        EXPECT_EQ(session.link.sessionReady, complete);
        // The modified flag is cleared only by a complete read; after a mismatch the parameters
        // still count as modified.
        EXPECT_EQ(session.link.parametersModified, !complete);
        EXPECT_EQ(ProtocolVersionMatches(session.device), complete);
        // What a mismatch is shown with: the model and the version the processor reported.
        EXPECT_EQ(session.device.identity.modelName(), "ROWAN");
        EXPECT_EQ(session.device.identity.protocolVersion(), c.version);
        // device lives only for this pass of the loop, so the fixture's own writer is attached
        // again before it is destroyed.
        session.usb().AttachWriter(&usb);
    }
}

TEST_F(SynchronizeTest, ProcedureStartedWhileDisconnectedEndsAtOnceAndPosts1002) {
    session.link.connected = false;
    const struct {
        void (*start)(Session&);
        intptr_t wParam;
    } cases[] = {{StartDelayReadSynchronizeData, 0}, {StartSynchronizeWrite, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wParam);
        StatusReport::Bytes stale;
        // A non-zero fill makes it visible that the worker clears the old status; pollAllowed is
        // set to false below for the same reason.
        stale.fill(0x5A);
        session.device.status.Store(stale);
        session.link.pollAllowed = false;
        c.start(session);
        JoinSynchronizationWorkers(session);
        EXPECT_EQ(events.Events().back(), Event(1002, c.wParam, 0));
        EXPECT_TRUE(session.link.pollAllowed);
        EXPECT_EQ(session.device.status.Snapshot(), StatusReport::Bytes{});
    }
    // One event for each start and no more, and with the link down nothing is written.
    EXPECT_EQ(events.Events().size(), 2u);
    EXPECT_TRUE(usb.Reports().empty());
}

// The owner gets the outcome with the event, and the session keeps it as its last synchronisation; a
// session of its own knows nothing of another's.
TEST_F(SynchronizeTest, WorkersReportTheirOutcomeAndKeepItInTheirSession) {
    session.link.connected = false;
    StartSynchronizeWrite(session);
    JoinSynchronizationWorkers(session);
    const SyncOutcome last = session.LastSynchronization();
    EXPECT_EQ(last.result, SyncResult::kLinkLost);
    // The write names the block it could not send: the first one, at address 0.
    EXPECT_EQ(last.request, SyncRequest::kImageBlock);
    EXPECT_EQ(last.requestAddress, 0);
    ASSERT_EQ(events.Outcomes().size(), 1u);
    EXPECT_EQ(events.Outcomes()[0].result, last.result);
    EXPECT_EQ(events.Outcomes()[0], last);
    // A session that has never synchronised reports ok, so ok alone does not prove that a transfer
    // took place.
    EXPECT_TRUE(Session().LastSynchronization().ok());
}

// Without the status poll's pauses (the CLI's sessions) the worker puts the same requests on the wire
// in the same order, ends complete and lets the poll run again, as with them.
TEST(SyncPauses, LeaveTheWireOfBothWorkersAsItIs) {
    std::vector<std::vector<Bytes>> wires;
    for (const SyncPauses pauses : {SyncPauses::kForStatusPoll, SyncPauses::kNone}) {
        SimulatedProcessor processor;
        SimulatedHidBackend backend(processor);
        Session session;
        session.SetSyncPauses(pauses);
        session.usb().SetHidBackend(&backend);
        ASSERT_TRUE(session.ConnectUsb());
        DelayReadSynchronizeDataThreadProc(session);
        EXPECT_TRUE(session.LastSynchronization().ok());
        SynchronizeWriteThreadProc(session);
        EXPECT_TRUE(session.LastSynchronization().ok());
        EXPECT_TRUE(session.link.pollAllowed);
        EXPECT_TRUE(session.link.sessionReady);
        // Reports may still be queued when a worker returns, so the list is copied only once they
        // have been sent.
        ASSERT_TRUE(session.WaitUntilSent(kReplyWait));
        wires.push_back(processor.Received());
        session.Close(false);
        // The session is closed and then let go of the backend, which is a local of this loop
        // body.
        session.usb().SetHidBackend(nullptr);
    }
    // Two empty lists would also be equal, hence this floor. The tests above count 70 requests for
    // a read and 64 for a write, 134 together, so neither can be missing.
    EXPECT_GT(wires[0].size(), 130u);  // a full read and a full write
    EXPECT_EQ(wires[1], wires[0]);
}

TEST(PendingSlot, ComesFromTheStartOfTheLowerCasedFileName) {
    // The file name must begin with m or M and a digit from 1 to 4, and the slot is that digit
    // less one: M2 gives 1. Folders before either kind of slash do not count, so "/m2
    // folder/party.mode" gives -1.
    const struct {
        const char* path;
        int slot;
    } cases[] = {
        {"M2 Movie.mode", 1},
        {"Home M2.mode", -1},
        {"m3 party.mode", 2},
        {"C:\\modes\\m1.mode", 0},
        {"/home/user/M4-live.mode", 3},
        {"/m2 folder/party.mode", -1},
        {"m5.mode", -1},
        {"m0 test.mode", -1},
        {"M3", 2},
        {"m.2mode", -1},
        {"", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(PendingSlotFromFileName(c.path), c.slot) << c.path;
}

TEST_F(SynchronizeTest, PendingSlotIsSelectedThenStored) {
    // -1 means that no slot is pending: the call returns 0 and sends nothing.
    EXPECT_EQ(StoreIntoPendingSlot(session, -1), 0);
    EXPECT_TRUE(usb.Reports().empty());

    EXPECT_EQ(StoreIntoPendingSlot(session, 2), 1);
    EXPECT_EQ(session.link.currentModeSlot, 2);
    // Opcode 3 selects the slot and opcode 4 stores into it; the other way round, the store would
    // come before the selection.
    EXPECT_EQ(usb.Payloads(3), (std::vector<Bytes>{{3, 2, 0}, {4, 2, 0}}));
}

}  // namespace
}  // namespace dsptune
