// dsptune-cli's output, room and features commands run as a process against a simulated processor
// served from this test over loopback TCP: what each put on the wire after its full read, what the
// processor then holds, and the arguments refused before connecting. And decode's JSON parses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <future>

#include "cli_fixture.h"
#include "core/dsp/bytes.h"
#include "core/dsp/room_model.h"
#include "core/link/opcodes.h"
#include "core/state/default_image.h"
#include "core/state/parameter_table.h"
#include "e2e_support.h"
#include "support/json_check.h"
#include "support/run_program.h"
#include "support/scratch_folder.h"

namespace dsptune::testing {
namespace {

class CliOutput : public ServedCliTest {
  protected:
    // What the command wrote after its full read and before leaving: "dsp M.A" or "eq OFFSET".
    std::vector<std::string> Writes() const {
        // The run must have sent at least the full read and the leaving request, with the latter
        // last. Otherwise the text "no full read" is returned, which equals no expected list, so a
        // run cut short cannot pass as one that wrote nothing.
        const std::vector<Bytes> received = processor.Received();
        const size_t read = FullReadRequests().size();
        std::vector<std::string> writes;
        if (received.size() < read + 1 || received.back() != Bytes{op::kPcLeaving}) return {"no full read"};
        // Stops before the last request, the leaving one checked above.
        for (size_t i = read; i + 1 < received.size(); ++i) {
            const Bytes& p = received[i];
            if (p[0] == op::kDspWrite)
                writes.push_back("dsp " + std::to_string(p[2]) + "." + std::to_string(p[3]));
            else if (p[0] == op::kEqBlockWrite)
                writes.push_back("eq " + std::to_string(p[1] << 8 | p[2]));
            else
                writes.push_back("opcode " + std::to_string(p[0]));
        }
        return writes;
    }

    // The processor's words of a DSP record.
    std::vector<uint32_t> Words(uint8_t module, uint8_t address) const {
        // Works on one copy of the image, so the words belong together. The record must exist in
        // the default layout, as the lookup's result is used without a check.
        const Image image = processor.image();
        const DspRecordRef* record = FindDspRecord(DefaultRecordLayout(), module, address);
        std::vector<uint32_t> words;
        for (size_t i = 0; i < record->count; ++i)
            words.push_back(GetU32(&image[record->wordOffset() + 4 * i]));
        return words;
    }
};

// Factory roles: CH1 FR, CH2 FL, CH6 SUB.
TEST_F(CliOutput, LinkedWritesReachTheLinkedSetAndSubNeverSpreads) {
    // Channel N has its records in module N + 4, so CH1 is module 5 and CH6 module 10. Linked
    // writes go out in channel order even when the command names CH2.
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> writes;
    } cases[] = {
        {{"output", "1", "level", "direct", "50", "--linked"}, {"dsp 5.20", "dsp 6.20"}},
        {{"output", "1", "level", "direct", "40"}, {"dsp 5.20"}},
        {{"output", "6", "level", "music", "30", "--linked"}, {"dsp 10.23"}},
        {{"output", "2", "compressor", "on", "--linked"}, {"dsp 5.28", "dsp 6.28"}},
    };
    // The cases share one processor and their order matters: the linked 50 reaches CH1 and CH2,
    // then the unlinked 40 changes CH1 alone. That is why CH2 still holds 50 below.
    for (const auto& c : cases) {
        const ProgramResult result = Run(c.args);
        ASSERT_EQ(result.status, 0) << c.args[1] << ": " << result.err;
        EXPECT_EQ(Writes(), c.writes) << c.args[1] << " " << c.args[2];
    }
    EXPECT_EQ(Words(5, 20), std::vector<uint32_t>{EncodeParameterWord(1, 40)});
    EXPECT_EQ(Words(6, 20), std::vector<uint32_t>{EncodeParameterWord(1, 50)});
    EXPECT_EQ(Words(10, 23), std::vector<uint32_t>{EncodeParameterWord(1, 30)});
}

TEST_F(CliOutput, SettingsLandInTheProcessorsImage) {
    ASSERT_EQ(Run({"output", "rec", "compressor", "-20", "4", "10", "200"}).status, 0);
    EXPECT_EQ(Writes(), std::vector<std::string>{"dsp 13.10"});
    // A ratio of 4 gives 0.75 as 1 - 1/4.
    EXPECT_EQ(Words(13, 10)[2], FloatBits(0.75f));

    ASSERT_EQ(Run({"output", "3", "delay", "1.4"}).status, 0);
    // At 48 samples a millisecond, 1.4 ms is 67.2 samples, held as the whole number 67. It is also
    // the shortest delay accepted.
    EXPECT_EQ(Words(7, 18), std::vector<uint32_t>{67});

    ASSERT_EQ(Run({"output", "1", "delay-mode", "high", "5"}).status, 0);
    // 0x3F800000 is the float 1.0.
    EXPECT_EQ(Words(5, 17), (std::vector<uint32_t>{0x3F800000, 0x3F800000}));
    // Bands 13 and 14 of CH1's EQ (set 7, EQ block 574 and 581): 1000 Hz high-pass, 1500 Hz low-pass.
    const Image image = processor.image();
    // Seven bytes a band. The third and fourth are the frequency, high byte first: 03 E8 is 1000
    // and 05 DC is 1500. The last byte tells the types apart, 3 for high-pass and 2 for low-pass.
    EXPECT_EQ(Bytes(image.begin() + 574, image.begin() + 588),
              (Bytes{0x00, 0x96, 0x03, 0xE8, 0x02, 0xC3, 0x03, 0x00, 0x96, 0x05, 0xDC, 0x02, 0xC3, 0x02}));

    ASSERT_EQ(Run({"output", "1", "mute", "on"}).status, 0);
    // Mute on is stored as zero, so a reader of this record must not take 1 for muted.
    EXPECT_EQ(Words(5, 26), std::vector<uint32_t>{0});

    ASSERT_EQ(Run({"output", "rec", "level", "record", "40"}).status, 0);
    EXPECT_EQ(Writes(), std::vector<std::string>{"dsp 13.12"});
}

TEST_F(CliOutput, RoomAndFeatures) {
    ASSERT_EQ(Run({"room", "listener", "1", "1"}).status, 0);
    const Image moved = processor.image();
    // The 32 bytes from 1358 are the room level block, which ends where the geometry starts at
    // 1390. Moving the listener must change at least one of them from zero, or the reset below
    // would prove nothing.
    EXPECT_NE(Bytes(moved.begin() + 1358, moved.begin() + 1390), Bytes(32, 0));

    // Over TCP a queued room level block may give way to the next one (equal keys coalesce): the
    // level pair records and the geometry keep their order, and the last block holds every 0 dB.
    ASSERT_EQ(Run({"room", "reset"}).status, 0);
    std::vector<std::string> writes = Writes(), expected;
    // The number of these blocks depends on timing, so they are taken out before the order of the
    // rest is compared: records 5.29 to 12.29, one per channel, then the geometry.
    std::erase(writes, "eq 1358");
    for (int module = 5; module <= 12; ++module) expected.push_back("dsp " + std::to_string(module) + ".29");
    expected.push_back("eq 1390");
    EXPECT_EQ(writes, expected);
    const Image reset = processor.image();
    EXPECT_EQ(Bytes(reset.begin() + 1358, reset.begin() + 1390), Bytes(32, 0));
    EXPECT_TRUE(std::equal(kDefaultRoomGeometry.begin(), kDefaultRoomGeometry.end(), reset.begin() + 1390));

    // The processor holds 0 dB: -10 dB lies below it, -5 above it after that.
    ASSERT_EQ(Run({"features", "mic-bass", "-10"}).status, 0);
    // Records 1.68 and 1.41 come last in their groups of three when the level goes down, and first
    // when it goes up below. The setting itself, at 1410, is written before either group.
    EXPECT_EQ(Writes(), (std::vector<std::string>{"eq 1410", "dsp 1.71", "dsp 1.69", "dsp 1.68", "dsp 1.44",
                                                  "dsp 1.42", "dsp 1.41"}));
    ASSERT_EQ(Run({"features", "mic-bass", "-5"}).status, 0);
    EXPECT_EQ(Writes(), (std::vector<std::string>{"eq 1410", "dsp 1.68", "dsp 1.71", "dsp 1.69", "dsp 1.41",
                                                  "dsp 1.44", "dsp 1.42"}));

    ASSERT_EQ(Run({"features", "music-level", "0", "4", "60", "600"}).status, 0);
    // 600 ms at 48 samples a millisecond is 28800 samples. The comparison is bit for bit, so the
    // value has to be computed in double and narrowed to float once, at the end.
    EXPECT_EQ(Words(4, 14)[6], FloatBits(float(1 - std::exp(-1.0 / 28800))));
    ASSERT_EQ(Run({"room", "locate", "6"}).status, 0);  // CH6 plays SUB, role 4
    EXPECT_EQ(Writes(), (std::vector<std::string>{"eq 1414", "dsp 4.38"}));
    // The image keeps the role, 4, and not the channel number, 6.
    EXPECT_EQ(processor.image()[1414], 4);
}

// Bad arguments fail on one line before any connection: the processor hears nothing.
TEST_F(CliOutput, BadArgumentsFailBeforeConnecting) {
    // Most values lie one step outside their range, such as 101 percent, row 26 or 1.3 ms, so a
    // limit moved by one step would show. The rest are unknown names, or options that do not fit
    // the output they are given for.
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"output", "9", "mute", "on"}, "CH is 1..8 or rec"},
        {{"output", "1", "level", "direct", "101"}, "PERCENT 0..100"},
        {{"output", "1", "level", "placement", "501"}, "placement PERCENT 0..500"},
        {{"output", "1", "compressor", "-61", "4", "10", "200"}, "THRESHOLD -60..0 dB"},
        {{"output", "1", "delay", "1.3"}, "MS 1.4..100.0"},
        {{"output", "1", "delay-mode", "high", "26"}, "ROW 0..25"},
        {{"output", "1", "crossover", "11", "lp", "100"}, "FAMILY 0..10"},
        {{"output", "1", "role", "XX"}, "FL, FR, SL, SR, SUB, CEN, SBL or SBR"},
        {{"output", "1", "mute", "on", "--linked"}, "--linked does not apply"},
        {{"output", "rec", "delay", "5"}, "the record output has no delay"},
        {{"output", "rec", "compressor", "on", "--linked"}, "--linked does not apply"},
        {{"output", "1", "level", "record", "5"}, "only rec"},
        {{"output", "1", "frobnicate"}, "unknown setting"},
        {{"room", "size", "0", "4"}, "whole metres 1..10"},
        {{"room", "speaker", "XL", "0", "0"}, "L|CEN|R|SBL|SUB|SBR|SL|SR"},
        {{"room", "listener", "5.1", "0"}, "-5.0..+5.0 m"},
        {{"room", "locate", "0"}, "CH 1..8 or none"},
        {{"features", "mic-bass", "-41"}, "DB -40..0"},
        {{"features", "music-level", "0", "31", "60", "600"}, "RATIO 1.0..30.0"},
    };
    for (const auto& c : cases) {
        const ProgramResult result = Run(c.args);
        EXPECT_NE(result.status, 0) << c.message;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        // The processor is being served throughout, so a command that connected before checking
        // its arguments would be caught here.
        EXPECT_TRUE(processor.Received().empty()) << c.message;
    }
}

TEST(CliOutputProgram, HelpAndTheBuiltInSimulatedProcessor) {
    for (const char* command : {"output", "room", "features"}) {
        const ProgramResult help = RunProgram(kCli, {command, "--help"});
        EXPECT_EQ(help.status, 0);
        EXPECT_EQ(help.out.rfind(std::string("usage: dsptune-cli ") + command, 0), 0u) << help.out;
    }
    // These runs use the simulated processor inside the program, so only the exit status is
    // checked. The speaker position -0.04 starts with a dash and must still be read as a number,
    // not as an option.
    const std::vector<std::vector<std::string>> runs = {
        {"output", "8", "crossover", "3", "hp", "80", "--linked", "--simulate"},
        {"output", "2", "copy-to", "6", "--simulate"},
        {"output", "4", "reset-eq", "--linked", "--simulate"},
        {"room", "speaker", "SL", "-0.04", "0.5", "--simulate"},
        {"features", "music-level", "off", "--simulate"},
    };
    std::vector<std::future<ProgramResult>> results;
    // launch::async starts each run on its own thread at once; the default policy could put them
    // off until get() and run them one after another.
    for (const auto& args : runs) results.push_back(std::async(std::launch::async, RunProgram, kCli, args));
    for (size_t i = 0; i < runs.size(); ++i) {
        const ProgramResult result = results[i].get();
        EXPECT_EQ(result.status, 0) << runs[i][0] << " " << runs[i][1] << ": " << result.err;
    }
}

// Signed numbers ("%+.1f" positions, room levels) once made the JSON unparsable.
TEST(CliDecodeJson, EveryDecodedFileIsValidJson) {
    ScratchFolder scratch;
    const std::string file = (scratch.path() / "default.mode").string();
    ASSERT_EQ(RunProgram(kCli, {"default-mode", file}).status, 0);
    const ProgramResult json = RunProgram(kCli, {"decode", file, "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_TRUE(JsonCheck::Valid(json.out));
    // JSON allows no plus sign, so the value that the text form prints as +1.0 has to appear here
    // as 1.0.
    EXPECT_NE(json.out.find("\"x m\":-1.0,\"y m\":1.0"), std::string::npos);
    EXPECT_NE(json.out.find("\"role\":\"SUB\""), std::string::npos);
    EXPECT_NE(json.out.find("\"family\":\"Butterworth 24dB\""), std::string::npos);
    // Tests the checker itself, since one that accepted everything would make the checks above
    // worthless. The samples are a plus sign, a trailing comma, a missing colon, a leading zero, a
    // raw control character and text after the end.
    for (const char* bad : {"{\"a\":+1}", "[1,]", "{\"a\" 1}", "[01]", "\"\x01\"", "[1] x"})
        EXPECT_FALSE(JsonCheck::Valid(bad)) << bad;
    // The checker must not be too strict either: outer spaces, a signed exponent, the literals and
    // a Unicode escape are valid.
    EXPECT_TRUE(JsonCheck::Valid(" {\"a\":[-0.5e+3,true,null,\"\\u00e9\"]} "));
}

}  // namespace
}  // namespace dsptune::testing
