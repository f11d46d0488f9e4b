// dsptune-cli's read, write and set through a relay that breaks the conversation with the simulated
// processor in one way per row. Each row names what the command must end with: its exit status and
// message, whether the mode file was written, and what the processor holds afterwards.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "core/state/mode_file.h"
#include "e2e/cli_fixture.h"
#include "e2e_support.h"
#include "fault_rows.h"
#include "support/fault_proxy.h"

namespace dsptune::testing {
namespace {

using namespace std::chrono_literals;

enum class Command { kRead, kWrite, kSet };

// The processor's image at the start: the read rows can only tell a misplaced chunk from a distinct one.
Image StartImage(Command command) {
    return command == Command::kRead ? DistinctImage() : FactoryImage();
}

struct CliRow {
    const char* name;
    Command command;
    FaultPlan plan;
    int status;
    const char* message;  // a part of the one line on standard error; empty with status 0
    Afterwards afterwards;
};

void PrintTo(const CliRow& row, std::ostream* out) {
    *out << row.name;
}

class CliFaultTable : public EndToEndCli, public ::testing::WithParamInterface<CliRow> {
  protected:
    // The command's arguments: read saves to out, write sends a file holding DistinctImage().
    std::vector<std::string> Args(Command command) {
        switch (command) {
            case Command::kRead:
                return {"read", out};
            case Command::kWrite:
                return {"write", ModeFile("party.mode", DistinctImage())};
            case Command::kSet:
                return {"set", "1", "14", "100"};
        }
        return {};
    }

    // The image the command leaves on a processor that starts with start and is reached directly.
    Image CleanRun(Command command, const Image& start) {
        SimulatedProcessor clean;
        GiveProcessorImage(clean, start);
        SimTcpServer host(clean, "127.0.0.1", 0, [](const std::string&) {});
        EXPECT_TRUE(host.Start());
        const ProgramResult result = RunProgram(kCli, With(Args(command), Host(host.port())));
        EXPECT_EQ(result.status, 0) << result.err;
        std::filesystem::remove(out);
        return clean.image();
    }

    const std::string out = (dir / "read.mode").string();
};

TEST_P(CliFaultTable, EndsAsTheRowSays) {
    const CliRow& row = GetParam();
    const Image start = StartImage(row.command);
    const Image clean = CleanRun(row.command, start);
    SimulatedProcessor processor;
    GiveProcessorImage(processor, start);
    SimTcpServer host(processor, "127.0.0.1", 0, [](const std::string&) {});
    ASSERT_TRUE(host.Start());
    FaultProxy proxy(host.port(), row.plan);
    ASSERT_NE(proxy.port(), 0);

    const ProgramResult result = RunProgram(kCli, With(Args(row.command), Host(proxy.port())));

    EXPECT_EQ(result.status, row.status) << result.err;
    if (row.status == 0) {
        EXPECT_EQ(result.err, "");
    } else {
        EXPECT_EQ(result.err.rfind("dsptune-cli: ", 0), 0u) << result.err;
        EXPECT_NE(result.err.find(row.message), std::string::npos) << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    }
    if (row.command == Command::kRead && row.status == 0) {
        const std::string file = ReadWholeFile(out);
        ASSERT_EQ(file.size(), kModeFileSize);
        EXPECT_EQ(file.substr(kIdentitySize), ImageText(start));
    } else {
        EXPECT_FALSE(std::filesystem::exists(out)) << "a file was left behind";
    }
    ExpectAfterwards(row.afterwards, processor.image(), start, clean);
}

constexpr Command kRead = Command::kRead, kWrite = Command::kWrite, kSet = Command::kSet;
constexpr Afterwards kOld = Afterwards::kOld, kNew = Afterwards::kNew, kPartly = Afterwards::kPartly;
// Stable parts of the messages: what went wrong, not its wording around.
constexpr const char* kLost = "connection to the processor was lost";
constexpr const char* kNoAnswer = "no reply from the processor";
constexpr const char* kHostTimeout = "the link stayed silent and was closed";
constexpr const char* kPartlyWritten = "partly written";

const CliRow kCliRows[] = {
    {"ReadClean", kRead, {Fault::kNone}, 0, "", kOld},
    {"ReadDroppedInTheIdentity", kRead, {Fault::kDropConnection, 2}, 1, kLost, kOld},
    {"ReadDroppedInTheImage", kRead, {Fault::kDropConnection, 30}, 1, kLost, kOld},
    {"ReadStalledBriefly", kRead, {Fault::kStall, 20, 500ms}, 0, "", kOld},
    {"ReadStalledPastTheSilenceLimit", kRead, {Fault::kStall, 20, kLongStall}, 1, kHostTimeout, kOld},
    {"ReadGarbage", kRead, {Fault::kGarbage, 10}, 0, "", kOld},
    {"ReadGarbageWithFrameStarts", kRead, {Fault::kGarbageWithStart, 10}, 0, "", kOld},
    {"ReadDuplicatedChunk", kRead, {Fault::kDuplicateReply, 10}, 0, "", kOld},
    {"ReadReorderedChunks", kRead, {Fault::kReorderReplies, 10}, 0, "", kOld},
    {"ReadDroppedChunk", kRead, {Fault::kDropReply, 10}, 0, "", kOld},
    {"ReadDroppedIdentityReply", kRead, {Fault::kDropReply, 1}, 1, kNoAnswer, kOld},
    {"ReadFlippedChunkRequest", kRead, {Fault::kFlipRequestByte, 10}, 0, "", kOld},
    {"ReadFlippedChunkReply", kRead, {Fault::kFlipReplyByte, 10}, 0, "", kOld},
    {"WriteClean", kWrite, {Fault::kNone}, 0, "", kNew},
    {"WriteDroppedInTheBlocks", kWrite, {Fault::kDropConnection, 100}, 1, kPartlyWritten, kPartly},
    {"WriteStalledBriefly", kWrite, {Fault::kStall, 100, 500ms}, 0, "", kNew},
    // A frame start whose length runs past the acknowledgement behind it holds it only until the line
    // falls quiet; the receiver then rescans from the byte after that start.
    {"WriteGarbageWithFrameStarts", kWrite, {Fault::kGarbageWithStart, 100}, 0, "", kNew},
    {"WriteDuplicatedAcknowledgement", kWrite, {Fault::kDuplicateReply, 100}, 0, "", kNew},
    {"WriteDroppedAcknowledgement", kWrite, {Fault::kDropReply, 100}, 0, "", kNew},
    {"WriteFlippedBlock", kWrite, {Fault::kFlipRequestByte, 100}, 0, "", kNew},
    {"WriteFlippedAcknowledgement", kWrite, {Fault::kFlipReplyByte, 100}, 0, "", kNew},
    {"SetClean", kSet, {Fault::kNone}, 0, "", kNew},
    {"SetDroppedInTheIdentity", kSet, {Fault::kDropConnection, 1}, 1, kLost, kOld},
    {"SetGarbage", kSet, {Fault::kGarbage, 2}, 0, "", kNew},
    {"SetFlippedWrite", kSet, {Fault::kFlipRequestByte, 4}, 1, kNoAnswer, kOld},
    {"SetFlippedAcknowledgement", kSet, {Fault::kFlipReplyByte, 4}, 1, kNoAnswer, kNew},
    {"SetDroppedAcknowledgement", kSet, {Fault::kDropReply, 4}, 1, kNoAnswer, kNew},
    {"SetTrickled", kSet, {Fault::kTrickle}, 0, "", kNew},
};

INSTANTIATE_TEST_SUITE_P(Rows, CliFaultTable, ::testing::ValuesIn(kCliRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dsptune::testing
