// The editor's synchronisation over TCP through a relay that breaks the conversation with the simulated
// processor in one way per row: the full read on connecting, then (for the write rows) the full write of
// another image. Each row names the synchronisation's result and what the processor holds afterwards.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/state/session.h"
#include "core/state/synchronize.h"
#include "e2e/cli_fixture.h"
#include "e2e_support.h"
#include "fault_rows.h"
#include "support/fault_proxy.h"

namespace dsptune::testing {
namespace {

using namespace std::chrono_literals;

// Longer than any row's synchronisation takes, re-requests and the watchdog included.
constexpr auto kSyncBound = 15s;

struct SyncRow {
    const char* name;
    SyncDirection direction;  // kRead: the read alone; kWrite: the read, then the write
    FaultPlan plan;
    SyncResult result;  // of the last synchronisation
    Afterwards afterwards;
};

void PrintTo(const SyncRow& row, std::ostream* out) {
    *out << row.name;
}

class SyncFaultTable : public ::testing::TestWithParam<SyncRow> {
  protected:
    void SetUp() override {
        GiveProcessorImage(processor, start);
        ASSERT_TRUE(host.Start());
        session.SetEvents(&events);
        session.link.networkMode = true;
    }
    void TearDown() override {
        session.Close(false);
        JoinSynchronizationWorkers(session);
        session.SetEvents(nullptr);
    }

    // Runs one worker and waits for the synchronisation it reports.
    SyncOutcome Synchronize(void (*start)(Session&)) {
        const size_t before = events.Outcomes().size();
        start(session);
        const auto until = std::chrono::steady_clock::now() + kSyncBound;
        while (events.Outcomes().size() == before && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(5ms);
        JoinSynchronizationWorkers(session);
        return session.LastSynchronization();
    }

    const Image start = FactoryImage();
    SimulatedProcessor processor;
    SimTcpServer host{processor, "127.0.0.1", 0, [](const std::string&) {}};
    RecordedEvents events;
    Session session;
};

TEST_P(SyncFaultTable, EndsAsTheRowSays) {
    const SyncRow& row = GetParam();
    FaultProxy proxy(host.port(), row.plan);
    ASSERT_TRUE(session.ConnectTcp({"127.0.0.1", proxy.port()}));

    SyncOutcome outcome = Synchronize(StartDelayReadSynchronizeData);
    const Image written = DistinctImage();
    if (row.direction == SyncDirection::kWrite) {
        ASSERT_TRUE(outcome.ok()) << "the read before the write";
        EXPECT_TRUE(session.device.image == start);
        session.device.image = written;
        outcome = Synchronize(StartSynchronizeWrite);
    }

    EXPECT_EQ(outcome.result, row.result);
    if (row.direction == SyncDirection::kRead && outcome.ok()) {
        EXPECT_TRUE(session.device.image == start);
    }
    ExpectAfterwards(row.afterwards, processor.image(), start, written);
}

constexpr SyncDirection kRead = SyncDirection::kRead, kWrite = SyncDirection::kWrite;
constexpr Afterwards kOld = Afterwards::kOld, kNew = Afterwards::kNew, kPartly = Afterwards::kPartly;

const SyncRow kSyncRows[] = {
    {"ReadClean", kRead, {Fault::kNone}, SyncResult::kComplete, kOld},
    {"ReadDroppedInTheImage", kRead, {Fault::kDropConnection, 30}, SyncResult::kLinkLost, kOld},
    {"ReadStalledPastTheSilenceLimit", kRead, {Fault::kStall, 20, kLongStall}, SyncResult::kLinkLost, kOld},
    {"ReadGarbageWithFrameStarts", kRead, {Fault::kGarbageWithStart, 10}, SyncResult::kComplete, kOld},
    {"ReadReorderedChunks", kRead, {Fault::kReorderReplies, 10}, SyncResult::kComplete, kOld},
    {"ReadDroppedChunk", kRead, {Fault::kDropReply, 10}, SyncResult::kComplete, kOld},
    {"ReadFlippedIdentityReply", kRead, {Fault::kFlipReplyByte, 2}, SyncResult::kNoAnswer, kOld},
    {"WriteClean", kWrite, {Fault::kNone}, SyncResult::kComplete, kNew},
    {"WriteDroppedInTheBlocks", kWrite, {Fault::kDropConnection, 100}, SyncResult::kLinkLost, kPartly},
    {"WriteDuplicatedAcknowledgement", kWrite, {Fault::kDuplicateReply, 100}, SyncResult::kComplete, kNew},
    {"WriteFlippedBlock", kWrite, {Fault::kFlipRequestByte, 100}, SyncResult::kComplete, kNew},
    {"WriteDroppedStoreAcknowledgement", kWrite, {Fault::kDropReply, 133}, SyncResult::kComplete, kNew},
};

INSTANTIATE_TEST_SUITE_P(Rows, SyncFaultTable, ::testing::ValuesIn(kSyncRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dsptune::testing
