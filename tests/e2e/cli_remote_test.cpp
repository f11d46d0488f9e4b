// dsptune-cli remote run as a process against a simulated processor served from this test over
// loopback TCP, and against its built-in one: learning a key prints its code and fails when the
// processor reports none, save writes the processor's block as 30 bytes, load writes a file's bytes,
// and bad arguments are refused before connecting.
#include <gtest/gtest.h>

#include "cli_fixture.h"
#include "core/link/opcodes.h"
#include "e2e_support.h"

namespace dsptune::testing {
namespace {

// These tests run the remote commands and compare three things: what the program printed, which
// requests the processor got, and what its 30-byte block or the saved file holds afterwards. State
// is prepared by calling the processor directly, without a connection, so it has to be in place
// before the program starts. Requests are picked out by their first byte, the opcode. The last
// test uses the program's built-in processor instead and can judge only output and files.
class CliRemote : public ServedCliTest {
  protected:
    // The payloads received with this opcode.
    std::vector<Bytes> Received(uint8_t opcode) const {
        std::vector<Bytes> out;
        for (const Bytes& p : processor.Received())
            if (!p.empty() && p[0] == opcode) out.push_back(p);
        return out;
    }
    // The stream is a temporary, so it is flushed and closed at the end of its statement, before
    // the path is returned and another process opens the file. Binary mode keeps the bytes as
    // given.
    std::string File(const std::string& name, const Bytes& bytes) {
        const fs::path path = dir / name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path.string();
    }
};

TEST_F(CliRemote, LearnPrintsTheCodeOfTheKeyGivenByNumberOrCaption) {
    // A code below 0x10 shows that the output keeps its leading zero: 0A, not A.
    processor.SetRemoteCode(12, 0x0A);
    const struct {
        std::string key;
        int number;
        std::string out;
    } cases[] = {{"7", 7, "45\n"}, {"mic vol+", 12, "0A\n"}, {"Down Tone", 25, "57\n"}};
    // Each pass expects exactly one learn request, so the payloads looked at have to belong to the
    // latest run alone. A key that was learned must not be followed by a cancel.
    for (const auto& c : cases) {
        const ProgramResult result = Run({"remote", "learn", c.key});
        EXPECT_EQ(result.status, 0) << c.key << ": " << result.err;
        EXPECT_EQ(result.out, c.out) << c.key;
        EXPECT_EQ(Received(op::kLearnKey), (std::vector<Bytes>{{op::kLearnKey, uint8_t(c.number)}})) << c.key;
        EXPECT_TRUE(Received(op::kCancelLearn).empty()) << c.key;
    }
}

TEST_F(CliRemote, LearnFailsAndCancelsWhenTheProcessorReportsNoKey) {
    // The processor still takes the learn request but never reports a key, so only the timeout can
    // end the run. Standard output has to stay empty, so that a caller reading the code from it
    // gets nothing.
    processor.SetKeyPresses(false);
    const ProgramResult result = Run({"remote", "learn", "Power", "--timeout", "1"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(
        result.err,
        "dsptune-cli: remote learn: the processor reported no code for key 1 (Power) within 1 s; learning "
        "was cancelled\n");
    EXPECT_EQ(Received(op::kCancelLearn).size(), 1u);
}

TEST_F(CliRemote, SaveWritesTheProcessorsBlockAsThirtyBytes) {
    Bytes block{op::kWriteRemote};
    // The block becomes 0x80 to 0x9D, with every byte different, so a shifted or swapped byte
    // would show in the file.
    for (uint8_t i = 0; i < kRemoteBlockSize; ++i) block.push_back(uint8_t(0x80 + i));
    processor.Handle(block);
    const ProgramResult result = Run({"remote", "save", (dir / "keys").string()});
    ASSERT_EQ(result.status, 0) << result.err;
    // The processor reports bytes 0..15 only.
    Bytes expected(block.begin() + 1, block.begin() + 17);
    // The file is 0x80 to 0x8F, taken from behind the opcode, followed by 14 zero bytes for the
    // part that is not reported. It still has the full 30 bytes, and the name keys has gained the
    // extension.
    expected.resize(kRemoteBlockSize, 0);
    EXPECT_EQ(ReadWholeFile<Bytes>(dir / "keys.remo"), expected);
    EXPECT_EQ(Received(op::kReadRemote).size(), 1u);
}

// A file of 30 bytes replaces the whole block. With 10 bytes of 0x11, bytes 0 to 9 come from the
// file, 10 to 15 keep 0x4A to 0x4F from the start block, and 16 to 29 end as zero.
TEST_F(CliRemote, LoadWritesTheFileAndAShortFileKeepsTheBytesItLacks) {
    Bytes start{op::kWriteRemote};
    for (uint8_t i = 0; i < kRemoteBlockSize; ++i) start.push_back(uint8_t(0x40 + i));
    const Bytes whole(kRemoteBlockSize, 0x5A);
    const struct {
        Bytes file;
        std::array<uint8_t, kRemoteBlockSize> held;  // by the processor afterwards
    } cases[] = {
        {whole,
         [&] {
             std::array<uint8_t, kRemoteBlockSize> a;
             a.fill(0x5A);
             return a;
         }()},
        {Bytes(10, 0x11),
         [&] {
             std::array<uint8_t, kRemoteBlockSize> a{};  // what the processor does not report is unknown
             for (size_t i = 0; i < 16; ++i) a[i] = i < 10 ? 0x11 : uint8_t(0x40 + i);
             return a;
         }()},
    };
    for (const auto& c : cases) {
        // Puts the known start block back for every case. Otherwise the short file would be filled
        // up with the 0x5A bytes that the case before it left.
        processor.Handle(start);
        const std::string path = File("k" + std::to_string(c.file.size()) + ".remo", c.file);
        const ProgramResult result = Run({"remote", "load", path});
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(processor.remoteBlock(), c.held) << c.file.size();
        // The block has to go out in one request, also when the file is short.
        ASSERT_EQ(Received(op::kWriteRemote).size(), 1u);
    }
}

// The whole error text is compared, so a changed wording fails here too. Key 26 is one past the
// last key, and a misspelt caption gets the same message as a number out of range. The missing
// file is found before any request is sent.
TEST_F(CliRemote, BadArgumentsAndFilesAreRefusedBeforeConnecting) {
    const std::string missing = (dir / "missing.remo").string();
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"remote"}, "dsptune-cli: remote: expected save, load or learn (try --help)\n"},
        {{"remote", "erase", "x"}, "dsptune-cli: remote: unknown action 'erase' (try --help)\n"},
        {{"remote", "learn"}, "dsptune-cli: remote learn: expected one argument (try --help)\n"},
        {{"remote", "learn", "26"},
         "dsptune-cli: remote learn: KEY is 1..25 or a key's English caption (try --help)\n"},
        {{"remote", "learn", "Rgith"},
         "dsptune-cli: remote learn: KEY is 1..25 or a key's English caption (try --help)\n"},
        {{"remote", "learn", "1", "--timeout", "0"}, "dsptune-cli: remote: --timeout is SECONDS 1..3600\n"},
        {{"remote", "load", missing},
         "dsptune-cli: cannot open " + missing + ": No such file or directory\n"},
    };
    for (const auto& c : cases) {
        const ProgramResult result = Run(c.args);
        // A wrong command line is status 2, a file that cannot be read a failure.
        EXPECT_EQ(result.status, c.args.back() == missing ? 1 : 2) << c.args.back();
        EXPECT_EQ(result.err, c.err) << c.args.back();
        EXPECT_TRUE(processor.Received().empty()) << c.args.back();
    }
}

// Uses RunProgram directly, since no served processor takes part. Right gives 45, the code the
// served processor reports for key 7. Saving to sim.txt creates sim.remo: the extension given is
// replaced, not extended.
TEST_F(CliRemote, TheBuiltInSimulatedProcessorLearnsAndSaves) {
    const ProgramResult learned = RunProgram(kCli, {"remote", "learn", "Right", "--simulate"});
    EXPECT_EQ(learned.status, 0) << learned.err;
    EXPECT_EQ(learned.out, "45\n");
    const ProgramResult saved =
        RunProgram(kCli, {"remote", "save", (dir / "sim.txt").string(), "--simulate"});
    EXPECT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(ReadWholeFile<Bytes>(dir / "sim.remo").size(), kRemoteBlockSize);
}

}  // namespace
}  // namespace dsptune::testing
