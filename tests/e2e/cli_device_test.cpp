// dsptune-cli's device commands run as a process: against its built-in simulated processor, against
// a simulated processor served from this test over loopback TCP (so that what it received can be
// checked), against dsptune-sim run as a process, and against hosts that refuse, stay silent or
// answer garbage.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>

#include "core/link/opcodes.h"
#include "core/state/default_image.h"
#include "core/state/device_state.h"
#include "core/state/mode_file.h"
#include "e2e/cli_fixture.h"
#include "e2e_support.h"
#include "support/run_program.h"
#include "support/scratch_folder.h"

namespace dsptune::testing {
namespace {

TEST_F(EndToEndCli, SimulatedProcessorCommands) {
    const std::string read = (dir / "read.mode").string();
    const std::string m3 = ModeFile("m3 party.mode", DistinctImage());
    struct Case {
        std::vector<std::string> args;
        std::vector<const char*> printed;
    };
    const Case cases[] = {
        {{"info", "--simulate"}, {"model: ROWAN\n", "protocol version: 20\n"}},
        {{"read", read, "--simulate"}, {}},
        {{"write", m3, "--simulate"}, {}},
        {{"set", "1", "14", "100", "--simulate"}, {}},
        {{"set-band", "0", "3", "1", "1000", "3", "1.41", "--simulate"}, {}},
    };
    std::vector<std::future<ProgramResult>> runs;  // side by side: each has its own processor
    for (const Case& c : cases) runs.push_back(std::async(std::launch::async, RunProgram, kCli, c.args));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const ProgramResult result = runs[i].get();
        EXPECT_EQ(result.status, 0) << cases[i].args[0] << ": " << result.err;
        for (const char* text : cases[i].printed)
            EXPECT_NE(result.out.find(text), std::string::npos) << result.out;
    }

    const std::string file = ReadWholeFile(read);
    ASSERT_EQ(file.size(), kModeFileSize);
    EXPECT_EQ(file.substr(0, 9), std::string("\x14\0\0\0ROWAN", 9));
    EXPECT_EQ(file.substr(kIdentitySize), ImageText(FactoryImage()));
}

// Served from this test, the processor shows what each command put on the wire.
class EndToEndCliServed : public EndToEndCli {
  protected:
    void SetUp() override {
        EndToEndCli::SetUp();
        ASSERT_TRUE(server.Start());
    }
    SimulatedProcessor processor;
    WireLog wireLog{processor};
    SimTcpServer server{processor, "127.0.0.1", 0, [](const std::string&) {}};
};

TEST_F(EndToEndCliServed, WriteOfAnM3FileEndsWithSelectAndStoreOfSlot2) {
    const Image image = DistinctImage();
    const std::string m3 = ModeFile("m3 party.mode", image);

    const ProgramResult result = RunProgram(kCli, With({"write", m3}, Host(server.port())));
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<Bytes> expected =
        Concat({FullReadRequests(),
                FullWriteRequests(image),
                {{op::kSelectSlot, 2}, {op::kStoreSlot, 2}, {op::kPcLeaving}}});
    EXPECT_TRUE(Eventually([&] { return processor.Received().size() >= expected.size(); }));
    EXPECT_EQ(processor.Received(), expected);
    EXPECT_TRUE(processor.image() == image);
    EXPECT_TRUE(processor.slotImage(2) == image);
}

// A file the editor could not load is refused before the processor is contacted at all.
TEST_F(EndToEndCliServed, WriteOfAnUnloadableFileFailsBeforeConnecting) {
    const std::string other = ModeFile("m1 old.mode", DistinctImage());
    {
        std::fstream patch(other, std::ios::binary | std::ios::in | std::ios::out);
        patch.put(char(17));
    }
    const std::string missing = (dir / "missing.mode").string();
    const struct {
        std::string path;
        std::string text;
    } cases[] = {
        {missing, "cannot open " + missing + ": No such file or directory"},
        {other, "Mode file version not support!"},
    };
    for (const auto& c : cases) {
        const ProgramResult result = RunProgram(kCli, With({"write", c.path}, Host(server.port())));
        EXPECT_NE(result.status, 0) << c.path;
        EXPECT_NE(result.err.find(c.text), std::string::npos) << result.err;
    }
    EXPECT_TRUE(processor.Received().empty());
}

TEST_F(EndToEndCliServed, SetAndSetBandReachTheProcessorsImage) {
    ASSERT_EQ(RunProgram(kCli, With({"set", "1", "14", "100"}, Host(server.port()))).status, 0);
    // A leading zero is decimal, 0x hexadecimal: echo A predelay (module 2 address 10), 25 ms.
    ASSERT_EQ(RunProgram(kCli, With({"set", "0x02", "010", "25"}, Host(server.port()))).status, 0);
    // Each run checks the protocol version with one identity round first.
    const std::vector<Bytes> expected =
        Concat({IdentityRequests(),
                {{op::kDspWrite, 0x00, 0x01, 0x0E, 0x01, 0x3F, 0x80, 0x00, 0x01}, {op::kPcLeaving}},
                IdentityRequests(),
                {{op::kDspWrite, 0x00, 0x02, 0x0A, 0x01, 0x00, 0x00, 0x04, 0xB0}, {op::kPcLeaving}}});
    ASSERT_TRUE(Eventually([&] { return processor.Received().size() >= expected.size(); }));
    EXPECT_EQ(processor.Received(), expected);

    ASSERT_EQ(
        RunProgram(kCli, With({"set-band", "0", "3", "1", "1000", "3", "1.41"}, Host(server.port()))).status,
        0);
    // Band 3 of set 0: gain 180 (+3 dB), 1000 Hz, Q 1410, code 1, at EQ-block offset 21.
    const Bytes record = {0x00, 0xB4, 0x03, 0xE8, 0x05, 0x82, 0x01};
    EXPECT_TRUE(Eventually([&] {
        const Image now = processor.image();
        return std::equal(record.begin(), record.end(), now.begin() + 21);
    }));
}

TEST_F(EndToEndCli, ReadFromDsptuneSimRunAsAProcess) {
    SimProcess sim;
    ASSERT_NE(sim.port(), 0);
    const std::string file = (dir / "host.mode").string();

    const ProgramResult result = RunProgram(kCli, With({"read", file}, Host(sim.port())));
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string bytes = ReadWholeFile(file);
    ASSERT_EQ(bytes.size(), kModeFileSize);
    EXPECT_EQ(bytes.substr(kIdentitySize), ImageText(FactoryImage()));
}

// Every failure ends the command with one line on standard error, a non-zero status and no file.
TEST_F(EndToEndCli, HostsThatRefuseStaySilentOrAnswerGarbage) {
    const LoopbackPort closed(false), mute(true);
    SimulatedProcessor silent, garbage;
    silent.SetFault(SimFault::kSilent);
    garbage.SetFault(SimFault::kGarbage);
    SimTcpServer silentHost(silent, "127.0.0.1", 0, [](const std::string&) {});
    SimTcpServer garbageHost(garbage, "127.0.0.1", 0, [](const std::string&) {});
    ASSERT_TRUE(silentHost.Start());
    ASSERT_TRUE(garbageHost.Start());

    struct Case {
        const char* name;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {"nothing listens", With({"read", (dir / "refused.mode").string()}, Host(closed.port()))},
        {"never answers", With({"read", (dir / "mute.mode").string()}, Host(mute.port()))},
        {"silent processor", With({"set", "1", "14", "100"}, Host(silentHost.port()))},
        {"garbage processor", With({"set", "1", "14", "100"}, Host(garbageHost.port()))},
    };
    std::vector<std::future<ProgramResult>> runs;  // side by side: each waits out its own host
    for (const Case& c : cases) runs.push_back(std::async(std::launch::async, RunProgram, kCli, c.args));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const char* name = cases[i].name;
        const ProgramResult result = runs[i].get();
        EXPECT_NE(result.status, 0) << name;
        EXPECT_EQ(result.err.rfind("dsptune-cli: ", 0), 0u) << name << ": " << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << name << ": " << result.err;
    }
    EXPECT_TRUE(fs::is_empty(dir));
}

}  // namespace
}  // namespace dsptune::testing
