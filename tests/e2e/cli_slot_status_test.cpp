// dsptune-cli slot and status run as a process against a simulated processor served over loopback TCP:
// the slot loaded and read again, the parameters stored, the refusals that send nothing, and the
// status report shown once, as JSON, and repeated with --watch until a count or Ctrl-C.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "cli_fixture.h"
#include "core/link/opcodes.h"
#include "support/json_check.h"

namespace dsptune::testing {
namespace {

using CliSlotStatus = ServedCliTest;

size_t CountOf(const std::vector<Bytes>& received, uint8_t opcode) {
    return size_t(
        std::count_if(received.begin(), received.end(), [&](const Bytes& p) { return p[0] == opcode; }));
}

TEST_F(CliSlotStatus, SlotLoadSwitchesAndReadsTheProcessorAgain) {
    const Image distinct = DistinctImage();
    GiveProcessorImage(processor, distinct);
    processor.Handle(Bytes{op::kStoreSlot, 1});
    GiveProcessorImage(processor, FactoryImage());
    for (const std::string slot : {"2", "m2", "M2"}) {
        const ProgramResult result = Run({"slot", "load", slot});
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(processor.currentSlot(), 1);
        EXPECT_EQ(processor.image(), distinct);
        const std::vector<Bytes> received = processor.Received();
        const auto load = std::find(received.begin(), received.end(), Bytes{op::kLoadSlot, 1});
        ASSERT_NE(load, received.end()) << slot;
        // The whole image was read after the switch.
        EXPECT_EQ(size_t(std::count_if(load, received.end(),
                                       [](const Bytes& p) { return p[0] == op::kImageRead; })),
                  CountOf(FullReadRequests(), op::kImageRead));
    }
}

TEST_F(CliSlotStatus, SlotStoreKeepsTheCurrentParametersInTheSlot) {
    const Image distinct = DistinctImage();
    GiveProcessorImage(processor, distinct);
    const ProgramResult result = Run({"slot", "store", "m4"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(processor.slotImage(3), distinct);
    EXPECT_EQ(processor.currentSlot(), 0);
    EXPECT_EQ(CountOf(processor.Received(), op::kStoreSlot), 1u);
}

TEST_F(CliSlotStatus, WrongSlotCommandLinesSendNothing) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"slot", "load"}, "slot: expected load or store and the slot 1..4 or m1..m4"},
        {{"slot", "save", "1"}, "slot: expected load or store and the slot 1..4 or m1..m4"},
        {{"slot", "load", "5"}, "slot: '5' is no slot: 1..4 or m1..m4"},
        {{"slot", "store", "m0"}, "slot: 'm0' is no slot: 1..4 or m1..m4"},
        {{"slot", "store", "01"}, "slot: '01' is no slot: 1..4 or m1..m4"},
        {{"status", "now"}, "status: expected no argument"},
        {{"status", "--watch", "0"}, "status: --watch takes SECONDS of at least 0.1"},
        {{"status", "--count", "2"}, "status: --count takes N of at least 1, with --watch"},
        {{"status", "--watch", "--count", "0"}, "status: --count takes N of at least 1, with --watch"},
    };
    for (const auto& c : cases) {
        const ProgramResult result = Run(c.args);
        EXPECT_EQ(result.status, 2) << c.message;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_TRUE(processor.Received().empty()) << c.message;
    }
}

// The report the processor sends next is made from its status generator; the fields that stay fixed
// (the converters, the pitch of the image, the stereo format) are what a decoding fault would change.
TEST_F(CliSlotStatus, StatusShowsTheDecodedReport) {
    const ProgramResult text = Run({"status"});
    ASSERT_EQ(text.status, 0) << text.err;
    for (const char* line : {"levels:", "pitch: 0", "input format: STEREO",
                             "microphone A:", "microphone B:", "MIC: AK5358", "Music: PCM4202"})
        EXPECT_NE(text.out.find(line), std::string::npos) << line << "\n" << text.out;
    EXPECT_EQ(CountOf(processor.Received(), op::kStatus), 1u);

    const ProgramResult json = Run({"status", "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_TRUE(JsonCheck::Valid(json.out)) << json.out;
    for (const char* member :
         {"\"pitch\":0", "\"input format\":\"STEREO\"", "\"microphone B\":{\"RF\":", "\"MIC\":\"AK5358\""})
        EXPECT_NE(json.out.find(member), std::string::npos) << member << "\n" << json.out;
}

TEST_F(CliSlotStatus, WatchRepeatsTheReportUntilTheCount) {
    const ProgramResult result = Run({"status", "--watch", "0.1", "--count", "3", "--json"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 3);
    EXPECT_EQ(CountOf(processor.Received(), op::kStatus), 3u);
}

TEST_F(CliSlotStatus, CtrlCEndsAWatchWithStatusZero) {
    std::vector<std::string> all = {std::string(DSPTUNE_BINARY_DIR) + "/" + kCli, "status", "--watch"};
    for (const std::string& a : Host(server.port())) all.push_back(a);
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    // The first report shows the watch is running; then the interrupt.
    pollfd ready{out[0], POLLIN, 0};
    EXPECT_EQ(poll(&ready, 1, int(std::chrono::milliseconds(kPatience).count())), 1);
    kill(pid, SIGINT);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    close(out[0]);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The CLI said goodbye to the processor (opcode 138) rather than vanishing.
    EXPECT_TRUE(Eventually([&] { return CountOf(processor.Received(), op::kPcLeaving) == 1; }));
}

}  // namespace
}  // namespace dsptune::testing
