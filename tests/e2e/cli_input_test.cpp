// dsptune-cli input run as a process against simulated processors of several models and device extras
// served over loopback TCP: the sources listed, what select and level write, and the sources refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/dsp/bytes.h"
#include "core/link/opcodes.h"
#include "core/sim/sim_extras.h"
#include "core/state/parameter_table.h"
#include "e2e_support.h"
#include "support/json_check.h"
#include "support/run_program.h"

namespace dsptune::testing {
namespace {

constexpr const char* kCli = "src/cli/dsptune-cli";

// One processor of a model with its extras, served on a free loopback port.
struct ServedProcessor {
    explicit ServedProcessor(SimOptions options) : processor(std::move(options)) {}
    SimulatedProcessor processor;
    // Declared after processor, which it serves: members are built in this order and destroyed in
    // reverse, so the server is gone before the processor. The empty callback drops the server's
    // log lines.
    SimTcpServer server{processor, "127.0.0.1", 0, [](const std::string&) {}};
};

class CliInput : public ::testing::Test {
  protected:
    // Serves a processor of model with extras; the runs that follow go to it.
    void Serve(const std::string& model, DeviceExtras extras = {}) {
        // Without this reset, make_unique would build the new processor and server while the old
        // pair still lived.
        served = nullptr;
        served = std::make_unique<ServedProcessor>(SimOptions{.model = model, .extras = extras});
        ASSERT_TRUE(served->server.Start());
    }

    // Needs Serve first, for the port. Requests are cleared before the program starts, so Writes
    // sees this run alone, while the processor's image stays and a later run can read what an
    // earlier one wrote.
    ProgramResult Run(std::vector<std::string> args) {
        for (const char* a : {"--host", "127.0.0.1", "--port"}) args.push_back(a);
        args.push_back(std::to_string(served->server.port()));
        served->processor.ClearReceived();
        return RunProgram(kCli, args);
    }

    // The opcode-9 writes after the full read: "M.A=WORD".
    std::vector<std::string> Writes() const {
        const std::vector<Bytes> received = served->processor.Received();
        std::vector<std::string> writes;
        // The min keeps the start inside the list when a run sent less than a full read: with
        // nothing received, the result is empty. Other opcodes are passed over, and only the word
        // at byte 5 of a write is shown.
        for (size_t i = std::min(FullReadRequests().size(), received.size()); i < received.size(); ++i)
            if (received[i][0] == op::kDspWrite)
                writes.push_back(std::to_string(received[i][2]) + "." + std::to_string(received[i][3]) + "=" +
                                 std::to_string(GetU32(&received[i][5])));
        return writes;
    }

    // Reads the processor's own image, which shows that a write was applied and not merely sent.
    uint32_t ProcessorWord(size_t offset) const { return GetU32(&served->processor.image()[offset]); }

    std::unique_ptr<ServedProcessor> served;
};

TEST_F(CliInput, ListsTheModelsSourcesWithTheSelectedOneMarked) {
    Serve("PINE");
    const ProgramResult text = Run({"input"});
    ASSERT_EQ(text.status, 0) << text.err;
    // The whole text is compared, so widths and order count too: source 5 comes after 13, so the
    // rows do not follow the index.
    EXPECT_EQ(text.out,
              "model PINE\n"
              "* 11  RCA        100%\n"
              "  12  SC-USB     100%\n"
              "  13  Bluetooth  100%\n"
              "   5  Digital    100%\n");
    const ProgramResult json = Run({"input", "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_TRUE(JsonCheck::Valid(json.out)) << json.out;
    EXPECT_NE(json.out.find("\"selected\":11"), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("{\"index\":12,\"caption\":\"SC-USB\",\"level %\":100}"), std::string::npos);
}

TEST_F(CliInput, SelectsBySourceIndexOrCaptionOfTheLayout) {
    // index is both the word expected in record 4.23 and the source's number, which a caption need
    // not share: HDMI2 is 1. ELM without extras has just SPDIF1 and AUX, so its HDMI2 case passes
    // only if the extras are heeded.
    const struct {
        const char* model;
        DeviceExtras extras;
        const char* source;
        uint32_t index;
    } cases[] = {
        {"ROWAN", {}, "5", 5},
        {"ROWAN", {}, "aux1", 11},
        {"ALDER", {}, "COAX", 8},
        {"ELM", {0x55, 0x02, 0x08}, "AUX", 11},  // the settings window's rows, renamed by the extras
        {"ELM", {0x55, 0x02, 0x08}, "HDMI2", 1},
    };
    for (const auto& c : cases) {
        // A fresh processor for each case, so that a selection left by the case before cannot
        // satisfy the checks.
        Serve(c.model, c.extras);
        const ProgramResult result = Run({"input", "select", c.source});
        ASSERT_EQ(result.status, 0) << c.source << ": " << result.err;
        EXPECT_EQ(Writes(), std::vector<std::string>{"4.23=" + std::to_string(c.index)}) << c.source;
        EXPECT_EQ(ProcessorWord(2014), c.index) << c.source;
    }
}

TEST_F(CliInput, SetsTheLevelOfASource) {
    Serve("ROWAN");
    ASSERT_EQ(Run({"input", "level", "HDMI2", "40"}).status, 0);
    // The expected word comes from EncodeParameterWord itself, so this checks the record and the
    // value sent, not the encoding.
    EXPECT_EQ(Writes(), std::vector<std::string>{"4.25=" + std::to_string(EncodeParameterWord(1, 40))});
    EXPECT_EQ(ProcessorWord(2028), EncodeParameterWord(1, 40));
    // A second process reads the level back from the processor, so the 40% cannot be something the
    // first run remembered.
    const ProgramResult listed = Run({"input"});
    EXPECT_NE(listed.out.find("   1  HDMI2       40%\n"), std::string::npos) << listed.out;
}

TEST_F(CliInput, RefusesASourceTheConnectedLayoutHasNot) {
    // Index 0 lies within the general range 0..13 and is refused only because ELM lacks it. That
    // depends on the connected model, hence status 1 here and 2 for bad arguments.
    const struct {
        const char* model;
        DeviceExtras extras;
        const char* source;
        const char* accepted;
    } cases[] = {
        {"ELM", {}, "HDMI1", "ELM has no source 'HDMI1'; its sources are 5 SPDIF1, 11 AUX"},
        {"ELM", {}, "0", "its sources are 5 SPDIF1, 11 AUX"},
        {"ROWAN", {0x55, 0x02, 0x08}, "HDMI3", "its sources are 0 HDMI1, 1 HDMI2, 11 AUX"},
        // JUNIPER at protocol version 20 also shows SPDIF1.
        {"JUNIPER", {}, "SPDIF2", "its sources are 3 Android, 0 HDMI1, 1 HDMI2, 2 HDMI3, 5 SPDIF1"},
    };
    for (const auto& c : cases) {
        Serve(c.model, c.extras);
        const ProgramResult result = Run({"input", "level", c.source, "10"});
        EXPECT_EQ(result.status, 1) << c.source;
        EXPECT_NE(result.err.find(c.accepted), std::string::npos) << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        EXPECT_TRUE(Writes().empty()) << c.source;
    }
}

TEST_F(CliInput, BadArgumentsAreRefusedBeforeConnecting) {
    Serve("ROWAN");
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"input", "select", "14"}, "SOURCE is an index 0..13"},
        {{"input", "select", "-1"}, "SOURCE is an index 0..13"},
        {{"input", "level", "AUX1", "101"}, "PERCENT is 0..100"},
        {{"input", "level", "AUX1"}, "level takes SOURCE PERCENT"},
        {{"input", "choose", "AUX1"}, "unknown action 'choose'"},
    };
    for (const auto& c : cases) {
        const ProgramResult result = Run(c.args);
        EXPECT_EQ(result.status, 2) << c.message;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        // Stricter than an empty Writes(), which would also be empty after a full read: here not
        // even a read request may arrive.
        EXPECT_TRUE(served->processor.Received().empty()) << c.message;
    }
}

}  // namespace
}  // namespace dsptune::testing
