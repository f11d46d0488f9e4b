// dsptune-cli on a venue: one command run on 24 simulated processors served from this test over
// loopback TCP, two of them silent and one busy with another client; and the fleet options refused
// before anything is sent.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <memory>

#include "core/state/mode_file.h"
#include "e2e/cli_fixture.h"
#include "e2e_support.h"
#include "support/json_check.h"

namespace dsptune::testing {
namespace {

constexpr size_t kRooms = 24;
constexpr size_t kSilent[] = {4, 17};
constexpr size_t kBusy = 9;
constexpr const char* kSilentError = "failed: no reply from the processor";
constexpr const char* kBusyError = "failed: the processor is busy with another client (ISCONNECTED)";

std::string RoomName(size_t i) {
    return (i < 9 ? "room-0" : "room-") + std::to_string(i + 1);
}

// A processor in its own server; the busy one's server records when it accepted a client.
struct Venue {
    struct Host {
        SimulatedProcessor processor;
        std::atomic<bool> accepted = false;
        SimTcpServer server{processor, "127.0.0.1", 0, [this](const std::string& line) {
                                if (line.rfind("accepted", 0) == 0) accepted = true;
                            }};
    };

    Venue() {
        for (size_t i = 0; i < kRooms; ++i) {
            hosts.push_back(std::make_unique<Host>());
            // Every other room holds another image, so that a file shows which processor it came from.
            if (i % 2) GiveProcessorImage(hosts[i]->processor, DistinctImage());
        }
        for (size_t i : kSilent) hosts[i]->processor.SetFault(SimFault::kSilent);
    }
    ~Venue() {
        if (blocker >= 0) close(blocker);
    }
    bool Start() {
        for (const auto& host : hosts)
            if (!host->server.Start()) return false;
        blocker = ConnectToLoopback(hosts[kBusy]->server.port());
        return blocker >= 0 && Eventually([&] { return hosts[kBusy]->accepted.load(); });
    }
    // The hosts file, with a comment and a blank line among the rooms.
    std::string HostsFile(const fs::path& dir) const {
        const std::string path = (dir / "venue.hosts").string();
        std::ofstream out(path);
        out << "# the venue's rooms\n\n";
        for (size_t i = 0; i < kRooms; ++i)
            out << RoomName(i) << " 127.0.0.1:" << hosts[i]->server.port() << "\n";
        return path;
    }
    bool Failing(size_t i) const { return i == kBusy || i == kSilent[0] || i == kSilent[1]; }

    std::vector<std::unique_ptr<Host>> hosts;
    int blocker = -1;  // the other client of the busy room
};

class CliFleet : public EndToEndCli {
  protected:
    void SetUp() override {
        ASSERT_TRUE(venue.Start());
        hosts = venue.HostsFile(dir);
    }

    // The report's line of room i.
    std::string RoomLine(size_t i) const {
        std::string line = RoomName(i) + "  127.0.0.1:" + std::to_string(venue.hosts[i]->server.port());
        line.resize(std::max(line.size(), size_t(7 + 2 + 15)), ' ');
        const bool silent = i == kSilent[0] || i == kSilent[1];
        return line + "  " + (i == kBusy ? kBusyError : silent ? kSilentError : "ok") + "\n";
    }
    void ExpectReport(const ProgramResult& result) const {
        EXPECT_EQ(result.status, 1) << result.err;
        for (size_t i = 0; i < kRooms; ++i)
            EXPECT_NE(result.out.find(RoomLine(i)), std::string::npos) << result.out;
        EXPECT_NE(result.out.find("\n21 ok, 3 failed\n"), std::string::npos) << result.out;
        EXPECT_NE(result.err.find("dsptune-cli: 24/24 rooms done\n"), std::string::npos) << result.err;
    }
    // The image part of the backup of room i in folder.
    static std::string Backup(const fs::path& folder, size_t i) {
        const std::string file = ReadWholeFile((folder / (RoomName(i) + ".mode")).string());
        return file.size() == kModeFileSize ? file.substr(kIdentitySize) : "not a mode file";
    }

    Venue venue;
    std::string hosts;
};

TEST_F(CliFleet, BackUpWriteToAllAndReadBackWithThreeRoomsFailing) {
    const fs::path backup = dir / "backup", after = dir / "after";
    ExpectReport(RunProgram(kCli, {"read", backup.string(), "--hosts", hosts, "--jobs", "24"}));
    for (size_t i = 0; i < kRooms; ++i) {
        SCOPED_TRACE(RoomName(i));
        if (venue.Failing(i))
            EXPECT_FALSE(fs::exists(backup / (RoomName(i) + ".mode")));
        else
            EXPECT_EQ(Backup(backup, i), ImageText(venue.hosts[i]->processor.image()));
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(backup), fs::directory_iterator()), 21);

    Image tuned = DistinctImage();
    tuned[kEqBlockSize + 1] ^= 0x01;
    const std::string file = ModeFile("tuned.mode", tuned);
    ExpectReport(RunProgram(kCli, {"write", file, "--hosts", hosts}));
    for (size_t i = 0; i < kRooms; ++i)
        EXPECT_EQ(venue.hosts[i]->processor.image() == tuned, !venue.Failing(i)) << RoomName(i);

    const ProgramResult json = RunProgram(kCli, {"read", after.string(), "--hosts", hosts, "--json"});
    EXPECT_EQ(json.status, 1) << json.err;
    EXPECT_TRUE(JsonCheck::Valid(json.out)) << json.out;
    EXPECT_NE(json.out.find("\"ok\":21,\"failed\":3"), std::string::npos) << json.out;
    EXPECT_NE(
        json.out.find(
            "\"name\":\"room-10\",\"address\":\"127.0.0.1\",\"port\":" +
            std::to_string(venue.hosts[kBusy]->server.port()) +
            ",\"status\":\"failed\",\"error\":\"the processor is busy with another client (ISCONNECTED)\""),
        std::string::npos)
        << json.out;
    for (size_t i = 0; i < kRooms; ++i)
        if (!venue.Failing(i)) {
            EXPECT_EQ(Backup(after, i), ImageText(tuned)) << RoomName(i);
        }
}

// A command's output goes into its room's report, each line behind the room's name; several --host
// name each room by its address.
TEST_F(CliFleet, OutputOfEachRoomBehindItsName) {
    std::vector<std::string> args = {"info"};
    for (size_t i : {0, 1}) {
        args.push_back("--host");
        args.push_back("127.0.0.1:" + std::to_string(venue.hosts[i]->server.port()));
    }
    const ProgramResult result = RunProgram(kCli, args);
    EXPECT_EQ(result.status, 0) << result.err;
    for (size_t i : {2, 4})
        EXPECT_NE(result.out.find(args[i] + ": model: ROWAN\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find(args[4] + "  " + args[4] + "  ok\n2 ok, 0 failed\n"), std::string::npos)
        << result.out;
}

// Bad fleet options and hosts files fail in one line before any processor hears anything.
TEST_F(CliFleet, BadFleetOptionsFailBeforeConnecting) {
    const auto file = [&](const char* name, const std::string& text) {
        const std::string path = (dir / name).string();
        std::ofstream(path) << text;
        return path;
    };
    const std::string port = std::to_string(venue.hosts[0]->server.port());
    const std::string duplicate = file("duplicate.hosts", "a 127.0.0.1:" + port + "\n# b\na 127.0.0.1:1\n");
    const std::string unparsable = file("unparsable.hosts", "a 127.0.0.1:" + port + "\nb 127.0.0.1:0\n");
    const std::string empty = file("empty.hosts", "# nothing yet\n");
    const std::string fifo = (dir / "fifo.hosts").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {{"info", "--hosts", duplicate}, duplicate + " line 3: the name 'a' is already used on line 1"},
        {{"read", "x", "--hosts", unparsable}, unparsable + " line 2: bad port '0' (1..65535)"},
        {{"info", "--hosts", empty}, empty + " names no processor"},
        {{"info", "--hosts", hosts, "--host", "127.0.0.1"}, "--hosts and --host do not go together"},
        {{"info", "--hosts", hosts, "--simulate"}, "--simulate is one processor"},
        {{"info", "--hosts", hosts, "--jobs", "0"}, "bad jobs '0'"},
        {{"info", "--host", "127.0.0.1", "--port", port, "--jobs", "2"},
         "--jobs needs --hosts or several --host"},
        {{"info", "--host", "127.0.0.1:" + port, "--host", "127.0.0.1:" + port}, "is given twice"},
        {{"set", "1", "14", "100", "--hosts", (dir / "missing").string()}, "cannot read the hosts file"},
        // Read as a file, a FIFO would block the command and a device node fill its memory.
        {{"info", "--hosts", fifo}, "the hosts file " + fifo + " is a FIFO, not a file"},
        {{"info", "--hosts", "/dev/zero"}, "the hosts file /dev/zero is a character device, not a file"},
    };
    for (const auto& c : cases) {
        const ProgramResult result = RunProgram(kCli, c.args);
        EXPECT_NE(result.status, 0) << c.error;
        EXPECT_EQ(result.err.rfind("dsptune-cli: ", 0), 0u) << result.err;
        EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    }
    for (const auto& host : venue.hosts) EXPECT_TRUE(host->processor.Received().empty());
}

}  // namespace
}  // namespace dsptune::testing
