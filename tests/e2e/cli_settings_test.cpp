// dsptune-cli settings and factory-mode run as a process against a simulated processor served over
// loopback TCP: the record shown, the one write of every change, the refusals that write nothing, and
// the factory restore with the read that follows it.
#include <gtest/gtest.h>

#include "cli_fixture.h"
#include "core/link/opcodes.h"
#include "core/sim/sim_tcp_server.h"
#include "core/sim/simulated_processor.h"
#include "e2e_support.h"
#include "support/json_check.h"
#include "support/run_program.h"

namespace dsptune::testing {
namespace {

using Record = std::array<uint8_t, kMachineSettingsSize>;

// Tests seed the simulated processor directly, run the CLI as a process, then compare the record
// the processor ends up with and the writes it received.
class CliSettings : public ServedCliTest {
  protected:
    // Gives the processor a record as if it had been written to it.
    void GiveRecord(const Record& record) {
        // The payload is the opcode followed by the 14 record bytes. Tests that seed a record this
        // way still expect RecordWrites() to hold nothing but the CLI's own writes.
        Bytes write{op::kWriteMachine};
        write.insert(write.end(), record.begin(), record.end());
        processor.Handle(write);
    }

    // The machine-settings writes the processor received.
    std::vector<Bytes> RecordWrites() const {
        std::vector<Bytes> writes;
        // Each write is cut to the opcode and the record, so bytes behind the record do not affect
        // a comparison. This relies on a machine-settings write being at least 15 bytes long.
        for (const Bytes& p : processor.Received())
            if (p[0] == op::kWriteMachine)
                writes.emplace_back(p.begin(), p.begin() + 1 + kMachineSettingsSize);
        return writes;
    }

    // A record whose bytes mostly differ from one another, so that a byte dropped, moved or
    // overwritten by the CLI shows in a comparison.
    static Record Counting() {
        Record record{};
        for (size_t i = 0; i < record.size(); ++i) record[i] = uint8_t(0x40 + i);
        // These overrides must follow the fill. They give the named settings readable values,
        // while byte 7 keeps 0x47, shown as lock on, and byte 11 keeps 0x4B, which is 75 and
        // matches no power-on choice.
        record[0] = record[1] = record[2] = 0;
        record[3] = 20, record[4] = 0, record[5] = 60, record[6] = 80, record[12] = 0x11;
        return record;
    }
};

// A power-on value without a name is shown with its number instead of failing the command, and a
// start volume of 0 is shown as off.
TEST_F(CliSettings, ShowsTheRecordAsTextAndAsJson) {
    GiveRecord(Counting());
    const ProgramResult text = Run({"settings"});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out,
              "save-mode: power\nmic-start: 20\nmusic-start: off\nmic-max: 60\nmusic-max: 80\nlock: on\n"
              "power-on: unknown (75)\nhdmi-mute: on\nroute: sbl-sbr\n"
              "bytes: 00 00 00 14 00 3C 50 47 48 49 4A 4B 11 4D\n");
    // Showing the settings must not write them back.
    EXPECT_TRUE(RecordWrites().empty());

    const ProgramResult json = Run({"settings", "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_TRUE(JsonCheck::Valid(json.out)) << json.out;
    EXPECT_NE(json.out.find("\"mic-start\":20"), std::string::npos) << json.out;
    // The type of a start volume varies in the JSON: a number when it is set, the string "off"
    // when the byte is 0.
    EXPECT_NE(json.out.find("\"music-start\":\"off\""), std::string::npos) << json.out;
}

// Every change in one write; the bytes no key names go back as read.
TEST_F(CliSettings, ChangesGoOutInOneWrite) {
    GiveRecord(Counting());
    const ProgramResult result = Run({"settings", "save-mode", "mode", "music-start", "30", "mic-max", "50",
                                      "route", "both", "power-on", "m3", "lock", "off"});
    ASSERT_EQ(result.status, 0) << result.err;
    Record expected = Counting();
    // One save-mode word sets three bytes together.
    expected[0] = expected[1] = expected[2] = 1;
    // Power-on m3 is stored as 3, and lock off clears byte 7. Route both changes the upper half of
    // byte 12 from 1 to 2 and keeps the lower half, so 0x11 becomes 0x21. The new mic-max 50 is
    // still above mic-start 20, so byte 3 stays as read.
    expected[4] = 30, expected[5] = 50, expected[7] = 0, expected[11] = 3, expected[12] = 0x21;
    Bytes write{op::kWriteMachine};
    write.insert(write.end(), expected.begin(), expected.end());
    // Comparing the whole list checks the number of writes as well as their content: a second
    // write, even an identical one, fails here.
    EXPECT_EQ(RecordWrites(), std::vector<Bytes>{write});
    EXPECT_EQ(processor.machineSettings(), expected);
}

TEST_F(CliSettings, AStartVolumeAboveItsMaximumWritesNothing) {
    GiveRecord(Counting());  // mic-max 60, music-max 80
    // The first row is checked against the stored maximum 60, the others against the maximum given
    // beside the start volume. Rows two and three refuse 35 over 30 in either argument order, and
    // the valid route in row three must not be written alone. In the last row 90 exceeds even the
    // raised maximum 85.
    const std::vector<std::vector<std::string>> refused{
        {"settings", "mic-start", "61"},
        {"settings", "mic-max", "30", "mic-start", "35"},
        {"settings", "mic-start", "35", "mic-max", "30", "route", "both"},
        {"settings", "music-start", "90", "music-max", "85"},
    };
    for (const auto& args : refused) {
        const ProgramResult result = Run(args);
        // Status 1 marks a refusal that can depend on the record read from the processor;
        // malformed arguments end with status 2.
        EXPECT_EQ(result.status, 1) << args[1];
        EXPECT_NE(result.err.find("nothing was written"), std::string::npos) << result.err;
        EXPECT_TRUE(RecordWrites().empty()) << args[1];
        EXPECT_EQ(processor.machineSettings(), Counting());
    }
}

// A maximum below the start volume read brings that down, as the window does, and says so.
TEST_F(CliSettings, ALowerMaximumBringsTheStartVolumeDown) {
    GiveRecord(Counting());  // mic-start 20
    // Only the maximum is named here, so the stored start volume 20 follows it down to 15. Had
    // mic-start been given as well and been too high, the command would have been refused.
    const ProgramResult result = Run({"settings", "mic-max", "15"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "mic-start lowered from 20 to the new maximum 15\n");
    EXPECT_EQ(processor.machineSettings()[3], 15);
    EXPECT_EQ(processor.machineSettings()[5], 15);
}

TEST_F(CliSettings, BadArgumentsAreRefusedBeforeConnecting) {
    // Each message is matched as a part of the error output, so text around it may change without
    // failing the row.
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"settings", "mic-max", "0"}, "mic-max is 1..99"},
        {{"settings", "mic-start", "100"}, "mic-start is off or 1..99"},
        {{"settings", "route", "front"}, "route is sl-sr, sbl-sbr or both"},
        {{"settings", "power-on", "m5"}, "power-on is auto or m1..m4"},
        {{"settings", "lock"}, "'lock' needs a value"},
        {{"settings", "volume", "3"}, "unknown setting 'volume'"},
        {{"factory-mode", "m0"}, "expected the slot m1..m4"},
    };
    for (const auto& c : cases) {
        const ProgramResult result = Run(c.args);
        EXPECT_EQ(result.status, 2) << c.message;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        // Not even an identity request may arrive. No row sends anything, so the check holds
        // across the loop without clearing the log.
        EXPECT_TRUE(processor.Received().empty()) << c.message;
    }
}

TEST_F(CliSettings, FactoryModeRestoresTheSlotAndReadsItBack) {
    // Changes a parameter and stores the result, so that slot 2 holds an edited image for the
    // restore to replace. Slots count from 0 on the wire, which makes this the slot the command
    // line calls m3.
    processor.Handle(Bytes{op::kDspWrite, 0, 1, 14, 1, 0x42, 0x20, 0, 0});
    processor.Handle(Bytes{op::kStoreSlot, 2});
    const Image edited = processor.slotImage(2);
    const ProgramResult result = Run({"factory-mode", "m3"});
    ASSERT_EQ(result.status, 0) << result.err;
    // This shows that the edited image is gone; it does not compare the slot with the factory
    // image.
    EXPECT_NE(processor.slotImage(2), edited);
    EXPECT_EQ(processor.currentSlot(), 2);
    // After the restore the processor was read again (its image and the machine settings).
    const std::vector<Bytes> received = processor.Received();
    const auto restore =
        std::find_if(received.begin(), received.end(), [](const Bytes& p) { return p[0] == op::kResetSlot; });
    // Has to stop the test on failure, because the iterator is dereferenced next.
    ASSERT_NE(restore, received.end());
    EXPECT_EQ((*restore)[1], 2);
    // The search starts at the restore, so a settings read made before it cannot satisfy the
    // check.
    EXPECT_NE(std::find_if(restore, received.end(), [](const Bytes& p) { return p[0] == op::kReadMachine; }),
              received.end());
}

}  // namespace
}  // namespace dsptune::testing
