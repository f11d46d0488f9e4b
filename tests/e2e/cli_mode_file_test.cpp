/*
 * Runs dsptune-cli as a separate process on mode files in a scratch folder, with no processor
 * served. The default-mode command makes the valid file, which is then decoded as text or JSON, or
 * has bytes patched to make a damaged or foreign one. Refusals are checked the same way
 * throughout: a non-zero status, the expected message and exactly one line on the error stream.
 * The write command appears only with input that must be refused, so it needs no device.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/run_program.h"
#include "support/scratch_folder.h"

namespace dsptune {
namespace {

namespace fs = std::filesystem;
using testing::RunProgram;

constexpr const char* kCli = "src/cli/dsptune-cli";

class CliModeFile : public ::testing::Test {
  protected:
    testing::ScratchFolder scratch;
    // Bound to the path scratch gives, so scratch has to be declared first: members are
    // initialised in this order.
    const fs::path& dir = scratch.path();
};

TEST_F(CliModeFile, DefaultModeWritesAVersion20FileThatDecodes) {
    const std::string file = (dir / "x.mode").string();
    auto made = RunProgram(kCli, {"default-mode", file});
    ASSERT_EQ(made.status, 0) << made.err;

    const std::string bytes = testing::ReadWholeFile(file);
    // The image starts 60 bytes into the file, which leaves 3518 bytes for it.
    ASSERT_EQ(bytes.size(), 3578u);
    // The version is four bytes, lowest first: 0x14 is 20. The length 4 is needed because a plain
    // C string would end at the first zero byte.
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x14\0\0\0", 4));

    auto text = RunProgram(kCli, {"decode", file});
    ASSERT_EQ(text.status, 0) << text.err;
    for (const char* expected :
         {"protocol version: 20", "title: Mic A EQ", "band: 0, type: PEQ, code: 1, Hz: 25, dB: 0.0, Q: 1.414",
          "title: Record EQ", "channel: CH1, threshold dB: 0.0, ratio: 30.00", "width m: 4",
          "L: x m: -1.0, y m: +1.0"})
        EXPECT_NE(text.out.find(expected), std::string::npos) << expected;

    auto json = RunProgram(kCli, {"decode", file, "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(json.out.front(), '{');
    EXPECT_NE(json.out.find("\"module\":1,\"address\":14,\"type\":1,\"value\":50,\"unit\":\"%\""),
              std::string::npos);
}

// A file from elsewhere whose model name is not UTF-8.
TEST_F(CliModeFile, DecodeOfAForeignModelNameWritesValidJson) {
    const std::string file = (dir / "odd.mode").string();
    ASSERT_EQ(RunProgram(kCli, {"default-mode", file}).status, 0);
    // Opening for both reading and writing keeps the existing content; an output stream alone
    // would truncate the file and leave five bytes of it.
    std::fstream patch(file, std::ios::binary | std::ios::in | std::ios::out);
    patch.seekp(4);
    patch.write("\xC3(\xE4\xB8\xAD", 5);  // a broken two-byte sequence, then a well-formed one
    // Closing flushes the patch to disk before the program opens the file.
    patch.close();

    auto json = RunProgram(kCli, {"decode", file, "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    // The lone byte C3 comes out as the character U+00C3, in UTF-8 C3 83, and the bracket after it
    // survives. The well-formed sequence E4 B8 AD passes unchanged, and "wn" is the end of the old
    // name, which the five bytes did not reach.
    EXPECT_NE(json.out.find("\"model\":\"\xC3\x83(\xE4\xB8\xADwn\""), std::string::npos)
        << json.out.substr(0, 200);
    const std::string record = "\"module\":13,\"address\":10,\"type\":0,\"words\":[";
    const size_t words = json.out.find(record);
    ASSERT_NE(words, std::string::npos);
    // Cuts out the text between the record's opening bracket and the first closing one after it.
    const std::string list =
        json.out.substr(words + record.size(), json.out.find(']', words) - words - record.size());
    EXPECT_EQ(std::count(list.begin(), list.end(), ','), 6) << list;  // the record's seven words
}

// decode and write refuse what the editor refuses, before any connection is tried; default-mode and
// read save over nothing but a regular file. A FIFO with a whole mode file waiting in it is not read.
TEST_F(CliModeFile, FilesThatAreNoModeFilesAreRefusedInOneLine) {
    const std::string good = (dir / "good.mode").string();
    ASSERT_EQ(RunProgram(kCli, {"default-mode", good}).status, 0);
    const std::string valid = testing::ReadWholeFile(good);
    const std::string damaged = (dir / "damaged.mode").string(), twice = (dir / "twice.mode").string();
    std::string bytes = valid;
    // The count byte lies two bytes into its record. The message names the record's start instead,
    // image offset 3389, which is file byte 60 + 3389 = 3449.
    bytes[60 + 3391] = char(0xFF);  // count byte of the record output's compressor record
    std::ofstream(damaged, std::ios::binary) << bytes;
    // Two whole files in a row, 2 x 3578 = 7156 bytes: the first half alone would be valid, so
    // only the length gives it away.
    std::ofstream(twice, std::ios::binary) << valid << valid;
    const std::string folder = (dir / "folder.mode").string(), fifo = (dir / "fifo.mode").string();
    fs::create_directory(folder);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // Opened for both directions, the FIFO needs no partner process: a blocking open for writing
    // would wait for a reader. The same descriptor later reads back what is left, and O_NONBLOCK
    // makes that read fail instead of hang if nothing is.
    const int writer = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);

    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"decode", damaged},
         "Mode file is damaged: its parameter records break at image offset 3389 (file byte 3449): " +
             damaged},
        {{"write", damaged},
         "Mode file is damaged: its parameter records break at image offset 3389 (file byte 3449): " +
             damaged},
        {{"decode", twice}, "Mode file is too long: 7156 bytes, a mode file has 3578: " + twice},
        {{"write", twice}, "Mode file is too long: 7156 bytes, a mode file has 3578: " + twice},
        {{"decode", folder}, "cannot load " + folder + ": it is a directory, not a mode file"},
        {{"write", folder}, "cannot load " + folder + ": it is a directory, not a mode file"},
        {{"decode", fifo}, "cannot load " + fifo + ": it is a FIFO, not a mode file"},
        {{"write", fifo}, "cannot load " + fifo + ": it is a FIFO, not a mode file"},
        {{"default-mode", fifo}, "cannot save over " + fifo + ": it is a FIFO, not a regular file"},
        {{"default-mode", folder}, "cannot save over " + folder + ": it is a directory, not a regular file"},
    };
    size_t waiting = 0;
    for (const auto& c : cases) {
        // A program that did read the FIFO would get a good file and succeed, so the case would
        // fail at once instead of blocking.
        if (c.args[1] == fifo && c.args[0] != "default-mode") {  // a whole file waits for every reader
            ASSERT_EQ(::write(writer, valid.data(), valid.size()), ssize_t(valid.size()));
            waiting += valid.size();
        }
        auto result = RunProgram(kCli, c.args);
        EXPECT_NE(result.status, 0) << c.args[0] << " " << c.args[1];
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    }
    // One byte more than was put in, so that extra bytes would show as well. The two readers leave
    // 2 x 3578 = 7156 bytes, and that exact count proves that decode and write took none and
    // default-mode added none.
    std::string left(waiting + 1, '\0');
    EXPECT_EQ(::read(writer, left.data(), left.size()), ssize_t(waiting));
    ::close(writer);
    // The refused save must not have replaced the folder with a file.
    EXPECT_TRUE(fs::is_directory(folder));
}

TEST_F(CliModeFile, ErrorsAreOneLineAndNonZero) {
    const std::string missing = (dir / "missing.mode").string();
    const std::string wrong = (dir / "wrong.mode").string();
    // Version 0x11 is 17. With 4 + 3574 = 3578 bytes the size is right, so the refusal can only
    // concern the content.
    std::ofstream(wrong, std::ios::binary) << std::string("\x11\0\0\0", 4) << std::string(3574, '\0');

    const std::string noFolder = (dir / "no" / "such" / "dir.mode").string();
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The cases cover files that cannot be opened or created, missing arguments, no command at
    // all, and values just past a range, such as band 15 where 14 is the last.
    const Case cases[] = {
        {{"decode", missing}, "cannot open " + missing + ": No such file or directory"},
        {{"decode", wrong}, "Mode file version not support!"},
        {{"decode"}, "needs a FILE"},
        {{"default-mode"}, "exactly one FILE"},
        {{"default-mode", noFolder}, "cannot write " + noFolder + ": No such file or directory"},
        {{"frobnicate"}, "unknown command"},
        {{}, "no command given"},
        // arguments are checked before any connection is tried
        {{"set", "1", "300", "5"}, "set: ADDRESS is 0..255"},
        {{"set", "4", "21", "2"}, "is not a single-value parameter"},
        {{"set-band", "0", "15", "1", "1000", "0", "1"}, "set-band: BAND is 0..14 for set 0"},
    };
    for (const Case& c : cases) {
        auto result = RunProgram(kCli, c.args);
        EXPECT_NE(result.status, 0) << c.message;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        // Counting line ends catches a usage text or second message printed along with the error.
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    }
}

TEST_F(CliModeFile, EveryCommandHasHelp) {
    for (const char* command : {"default-mode", "decode", "info", "read", "write", "set", "set-band"}) {
        auto result = RunProgram(kCli, {command, "--help"});
        EXPECT_EQ(result.status, 0);
        // rfind with position 0 can match only at the very start, so the usage line must come
        // first on standard output.
        EXPECT_EQ(result.out.rfind(std::string("usage: dsptune-cli ") + command, 0), 0u) << result.out;
    }
}

}  // namespace
}  // namespace dsptune
