// dsptune-cli plugs, plug and scene run as processes against the simulated processor's plug
// controller over loopback TCP: the listing, switching, adding and removing (with a failing and a
// silent plug), a scene run; and dsptune-sim run as a process without a plug controller or with a
// failing plug.
#include <gtest/gtest.h>

#include <algorithm>

#include "cli_fixture.h"
#include "core/link/opcodes.h"
#include "core/link/zwave_frame.h"
#include "core/plugs/ir_key_file.h"
#include "core/plugs/plug_record.h"
#include "support/json_check.h"

namespace dsptune::testing {
namespace {

// Most tests here start the client as a process, check its exit status and output, and then look
// into the simulated plug controller for the effect. The fixture holds the processor as a member,
// so faults, button presses, node levels and stored records can be set or read directly between
// runs. The simulated network begins with the controller as node 1 and the plugs 5, 6 and 7. A
// fault or a press has to be set before the run that is meant to meet it. The last two tests do
// without the fixture and start the simulator as a process of its own, judging it by status and
// output.
class CliPlug : public ServedCliTest {
  protected:
    // The base has to be set up first. Node 0 here is the plug not yet in the network, so the add
    // commands find one whose button is pressed after 50 ms.
    void SetUp() override {
        ServedCliTest::SetUp();
        processor.plugController()->SetButtonPress(0, std::chrono::milliseconds(50));
    }
    // The folder option goes behind the caller's arguments, so the program looks for key files in
    // the same folder where a test creates them.
    ProgramResult RunPlug(std::vector<std::string> args) {
        args.insert(args.end(), {"--plug-folder", (dir / "Plug").string()});
        return Run(args);
    }
    // Reads the record back from the processor's plug memory rather than from the client's output,
    // which shows what was really stored for the node.
    PlugRecord SimRecord(int node) const {
        // The copy below takes its iterator from this one named object, so it reads from a single
        // state of the memory.
        const auto memory = processor.plugMemory();
        PlugRecordBytes bytes;
        std::copy_n(memory.begin() + PlugRecordAddress(node), kPlugRecordSize, bytes.begin());
        return DecodePlugRecord(bytes);
    }
    // Builds the complete frame around data and looks for it in the payloads the processor got,
    // starting at their third byte. Bytes after the frame are ignored.
    bool Received(const Bytes& data) const {
        const Bytes frame = zwave::MakeFrame(data);
        // The size check has to come first: a frame of 7 bytes needs a payload of at least 9, or
        // the comparison would read past its end.
        for (const Bytes& p : processor.Received())
            if (p.size() >= frame.size() + 2 && std::equal(frame.begin(), frame.end(), p.begin() + 2))
                return true;
        return false;
    }
};

TEST_F(CliPlug, PlugsListsTheNodesAndTheSixScenes) {
    // Scene 0 below shows a remote key by its caption, so node 7 needs a key file in which key 0
    // is named Power before the listing runs.
    ASSERT_TRUE(CreateIrKeyFile(dir / "Plug", 7));
    ASSERT_TRUE(SetIrKeyName(dir / "Plug", 7, 0, "Power"));
    const ProgramResult text = RunPlug({"plugs"});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("  5  switch  开关1"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("scene 0 TV: 调压1 51, 遥控1 遥控键:Power\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("scene 5 PowerOFF: 开关1 OFF, 调压1 OFF\n"), std::string::npos) << text.out;
    EXPECT_EQ(text.out.find("  1  "), std::string::npos) << "the controller is no plug";

    const ProgramResult json = RunPlug({"plugs", "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_TRUE(JsonCheck::Valid(json.out)) << json.out;
    // The raw string checks the order of the members and the unescaped UTF-8 name as well as the
    // values.
    EXPECT_NE(json.out.find(R"({"node":6,"kind":"dimmer","name":"调压1","value":0})"), std::string::npos)
        << json.out;
}

TEST_F(CliPlug, SwitchingWaitsForTheCallbackAndReportsAFailingPlug) {
    const ProgramResult on = RunPlug({"plug", "5", "on"});
    ASSERT_EQ(on.status, 0) << on.err;
    EXPECT_EQ(processor.plugController()->Level(5), 255);
    EXPECT_TRUE(Received(zwave::BasicSetRequest(5, 255)));

    // The fault is set only now and on node 6, so the successful switch of node 5 above is not
    // affected.
    processor.plugController()->SetPlugFault(6, SimPlugFault::kFails);
    const ProgramResult failed = RunPlug({"plug", "6", "40"});
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.err.find("set timeout"), std::string::npos) << failed.err;

    // Node 9 does not exist in the simulated network, and the message has to name the node instead
    // of reporting a timeout.
    const ProgramResult absent = RunPlug({"plug", "9", "on"});
    EXPECT_EQ(absent.status, 1);
    EXPECT_NE(absent.err.find("node 9 is not a plug"), std::string::npos) << absent.err;
}

// The same prompt is expected twice, since adding first runs an exclusion and then an inclusion,
// and both need the button. The new plug becomes node 2 although 5, 6 and 7 are taken. Its name
// goes in as command line text and is compared as UTF-16 in the record.
TEST_F(CliPlug, AddPrintsThePromptsAndStoresTheRecord) {
    const ProgramResult added = RunPlug({"plug", "add", "dimmer", "台灯"});
    ASSERT_EQ(added.status, 0) << added.err;
    EXPECT_EQ(added.out,
              "Press and hold 3 second\nPress and hold 3 second\nConfirmed! Please wait...\nadded node 2\n");
    EXPECT_EQ(SimRecord(2), (PlugRecord{2, u"台灯"}));
}

// The new plug stays silent after the exclusion: the inclusion is what gets stopped.
TEST_F(CliPlug, AddWithASilentPlugStopsTheInclusionAfterItsTimeout) {
    processor.plugController()->SetPlugFault(0, SimPlugFault::kSilent);
    // A timeout of 1 s keeps the test short, and the number has to come back in the error text.
    const ProgramResult silent = RunPlug({"plug", "add", "switch", "Lamp", "--timeout", "1"});
    EXPECT_EQ(silent.status, 1);
    EXPECT_NE(silent.err.find("no answer within 1 s"), std::string::npos) << silent.err;
    // The 0x4A request is the stop of the inclusion. Its 0x4B counterpart must be absent, because
    // the exclusion had already ended by itself.
    EXPECT_TRUE(Received({0x4A, 0x05, 0x00}));
    EXPECT_FALSE(Received({0x4B, 0x05, 0x00}));
    // An equal default record means that a failed add left nothing behind for node 2.
    EXPECT_EQ(SimRecord(2), PlugRecord{});
}

// The command line names no node: the plug whose button is pressed decides which one goes.
// Pressing 5 leaves 1, 6 and 7, and the second run then presses 6, which is still a member but
// fails.
TEST_F(CliPlug, RemoveTakesThePressedPlugAndAFailingOneIsReported) {
    processor.plugController()->SetButtonPress(5, std::chrono::milliseconds(50));
    const ProgramResult removed = RunPlug({"plug", "remove"});
    ASSERT_EQ(removed.status, 0) << removed.err;
    EXPECT_NE(removed.out.find("removed node 5\n"), std::string::npos) << removed.out;
    EXPECT_EQ(processor.plugController()->Nodes(), (std::vector<int>{1, 6, 7}));

    processor.plugController()->SetButtonPress(6, std::chrono::milliseconds(50));
    processor.plugController()->SetPlugFault(6, SimPlugFault::kFails);
    const ProgramResult failed = RunPlug({"plug", "remove"});
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.err.find("Remove failed,please retry"), std::string::npos) << failed.err;
}

// Without run the command only describes the scene. With run it drives switch 5 and dimmer 6 to
// 99, whereas plug 5 on sends 255.
TEST_F(CliPlug, SceneShowsAndRuns) {
    const ProgramResult shown = RunPlug({"scene", "4", "--json"});
    ASSERT_EQ(shown.status, 0) << shown.err;
    EXPECT_TRUE(JsonCheck::Valid(shown.out)) << shown.out;
    EXPECT_NE(shown.out.find(R"("name":"PowerON")"), std::string::npos);
    const ProgramResult ran = RunPlug({"scene", "4", "run"});
    ASSERT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(processor.plugController()->Level(5), 99);
    EXPECT_EQ(processor.plugController()->Level(6), 99);
}

// An empty list of received payloads proves that the refusal came before any request. Node 1 is
// the controller, and scene 6 lies just past the last scene, 5.
TEST_F(CliPlug, BadArgumentsFailBeforeConnecting) {
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"plug", "5", "dim"},
                                               {"plug", "1", "on"},
                                               {"plug", "5", "send", "32"},
                                               {"plug", "add", "lamp", "x"},
                                               {"scene", "6"},
                                               {"scene", "1", "walk"}}) {
        const ProgramResult r = RunPlug(args);
        EXPECT_NE(r.status, 0) << args[1];
        EXPECT_TRUE(processor.Received().empty()) << args[1];
    }
}

// dsptune-sim as a process: without a plug controller, and with a plug that fails.
TEST(CliPlugOnDsptuneSim, NoPlugControllerFailsWithOneLineAndAFailingPlugIsReported) {
    SimProcess noPlugs({"--no-plugs"});
    ASSERT_NE(noPlugs.port(), 0);
    const ProgramResult r =
        RunProgram(kCli, {"plugs", "--host", "127.0.0.1", "--port", std::to_string(noPlugs.port())});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find("no node list within 6 s"), std::string::npos) << r.err;

    SimProcess failing({"--plug-fault", "5:fails"});
    ASSERT_NE(failing.port(), 0);
    const ProgramResult set = RunProgram(
        kCli, {"plug", "5", "on", "--host", "127.0.0.1", "--port", std::to_string(failing.port())});
    EXPECT_EQ(set.status, 1);
    EXPECT_NE(set.err.find("plug 5: set timeout"), std::string::npos) << set.err;
}

// Status 2 marks a wrong command line. The cases are an unknown fault name, a fault on the
// controller node 1, and a fault for a plug that the other switch has taken away.
TEST(CliPlugOnDsptuneSim, BadPlugSwitchesAreUsageErrors) {
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--plug-fault", "5:loud"},
                                               {"--plug-fault", "1:fails"},
                                               {"--no-plugs", "--plug-fault", "5:fails"}}) {
        const ProgramResult r = RunProgram(kSimProgram, args);
        EXPECT_EQ(r.status, 2) << args.back();
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

}  // namespace
}  // namespace dsptune::testing
