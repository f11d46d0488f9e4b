// dsptune-cli's command-line conventions, run as a process: options before or after the command and
// as --opt=value, --version, exit status 2 for a wrong command line, 1 for a failure, with the exact
// one-line messages; the help texts; host names, IPv6 and the connect time-out; the README's command
// list.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <future>
#include <iterator>
#include <regex>
#include <sstream>

#include "core/state/parameter_table.h"
#include "e2e/cli_fixture.h"
#include "support/json_check.h"

namespace dsptune::testing {
namespace {

// Adds nothing to its base, which brings the served processor and the scratch folder; the class
// only gives these tests a name of their own.
class CliConventions : public ServedCliTest {};

TEST_F(CliConventions, OptionsStandAnywhereAndTakeEitherForm) {
    const std::string port = std::to_string(server.port());
    // The same request in four spellings: options before the command, around it and after it,
    // joined by = or apart, and with the port as part of the host.
    const std::vector<std::vector<std::string>> forms = {
        {"--host", "127.0.0.1", "--port", port, "info"},
        {"--host=127.0.0.1", "info", "--port=" + port},
        {"info", "--port", port, "--host=localhost"},
        {"--host", "127.0.0.1:" + port, "info"},
    };
    for (const auto& args : forms) {
        const ProgramResult result = RunProgram(kCli, args);
        EXPECT_EQ(result.status, 0) << args[0] << " " << args[1] << ": " << result.err;
        EXPECT_NE(result.out.find("model: ROWAN\n"), std::string::npos) << result.out;
    }
    // --host takes one value: the file after it is read's.
    const std::string file = (dir / "after.mode").string();
    // The file stands between two options on purpose: if --host took more than one value, it would
    // swallow the file name and read would have no target.
    const ProgramResult read = RunProgram(kCli, {"read", "--host", "127.0.0.1", file, "--port", port});
    EXPECT_EQ(read.status, 0) << read.err;
    EXPECT_TRUE(fs::exists(file));
}

TEST_F(CliConventions, InfoAndDecodePrintValidJson) {
    // --simulate takes the place of a host here, so the expected values below are the simulated
    // processor's. The option --json comes before the command here and after it in the decode
    // call.
    const ProgramResult info = RunProgram(kCli, {"--json", "info", "--simulate"});
    ASSERT_EQ(info.status, 0) << info.err;
    EXPECT_EQ(info.out,
              "{\"model\":\"ROWAN\",\"protocol version\":20,\"MCU version\":\"2017-06-12\","
              "\"DSP version\":\"2017-05-20\",\"current slot\":\"M1\"}\n");

    const std::string file = (dir / "x.mode").string();
    // Writes the file that decode reads next; ASSERT stops the test here if that fails, so decode
    // is not blamed for a missing file.
    ASSERT_EQ(RunProgram(kCli, {"default-mode", file}).status, 0);
    const ProgramResult decode = RunProgram(kCli, {"decode", "--json", file});
    ASSERT_EQ(decode.status, 0) << decode.err;
    EXPECT_TRUE(JsonCheck::Valid(decode.out));
    // The room's signed coordinates are plain JSON numbers.
    EXPECT_NE(decode.out.find("\"listener\":{\"x m\":0.0,\"y m\":0.0}"), std::string::npos);
}

TEST(CliVersions, EveryProgramPrintsItsVersion) {
    for (const char* program : {kCli, "src/sim/dsptune-sim"}) {
        const ProgramResult result = RunProgram(program, {"--version"});
        EXPECT_EQ(result.status, 0) << program;
        // rfind with position 0 tests whether the output starts with the name. The name is what
        // follows the last slash: "src/sim/dsptune-sim" must print "dsptune-sim " first. Without a
        // slash, npos + 1 is 0 and the whole string is used.
        EXPECT_EQ(result.out.rfind(std::string(program).substr(std::string(program).rfind('/') + 1) + " ", 0),
                  0u)
            << result.out;
    }
}

// A wrong command line is status 2 with one line naming the fault; nothing reaches the processor.
TEST_F(CliConventions, WrongCommandLinesAreStatusTwo) {
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"frobnicate"}, "unknown command 'frobnicate' (try --help)"},
        {{}, "no command given (try --help)"},
        {{"info", "--bogus"}, "The following argument was not expected: --bogus (try --help)"},
        {{"set", "1", "14", "99999"}, "set: VALUE 99999 is out of range: a whole number 0..500%"},
        {{"set", "1", "14", "50.5"}, "set: VALUE 50.5 is out of range: a whole number 0..500%"},
        {{"set", "echo", "10", "1001"}, "set: VALUE 1001 is out of range: a number 0..1000 ms"},
        {{"set", "amp", "10", "5"},
         "set: MODULE is 1..14 or mic, echo, reverb, music, out1..out8, rec, exciter"},
        {{"set", "1", "14", "x"}, "set: VALUE 'x' is no number"},
        {{"set-band", "0", "3", "notch", "1000", "3", "1"},
         "set-band: TYPE is OFF, PEQ, LP, HP, LS, HS or a code 0..21"},
        {{"info", "--host", "a b"},
         "info: --host 'a b' is no host name, IPv4 or IPv6 address (ADDRESS[:PORT], e.g. "
         "192.168.1.20:30303 or [fd00::20]:30303)"},
        {{"help", "nope"}, "help takes a command's name or --markdown (try help)"},
        {{"plugs", "extra"}, "plugs: unexpected argument 'extra' (try --help)"},
        {{"plugs", "--timeout", "5"}, "The following argument was not expected: --timeout (try --help)"},
        {{"plug"}, "plug: expected NODE, add or remove (try --help)"},
        {{"plug", "1", "on"}, "plug: NODE is 2..232"},
        {{"plug", "5", "dim"}, "plug: expected on, off, LEVEL 0..99, send KEY or learn KEY (KEY 0..31)"},
        {{"plug", "5", "on", "--timeout", "0"}, "plug: --timeout is SECONDS 1..3600"},
        {{"plug", "add", "lamp", "x"}, "plug add: expected switch|dimmer NAME"},
        {{"plug", "remove", "5"}, "plug remove: takes no argument"},
        {{"scene", "6"}, "scene: N is 0..5 (try --help)"},
        {{"scene", "1", "walk"}, "scene: expected N [run]"},
        {{"scene", "1", "--timeout", "5"}, "The following argument was not expected: --timeout (try --help)"},
    };
    for (const auto& c : cases) {
        // The address of a running server is added to every case, so a command line that was
        // wrongly accepted would reach the processor and show in the check after the loop.
        const ProgramResult result = RunProgram(kCli, With(c.args, Host(server.port())));
        EXPECT_EQ(result.status, 2) << c.err;
        // The whole error output is compared, so a second line or a changed word fails as well.
        EXPECT_EQ(result.err, "dsptune-cli: " + c.err + "\n");
    }
    EXPECT_TRUE(processor.Received().empty());
}

TEST_F(CliConventions, NamedModulesAndFilterNamesReachTheProcessor) {
    // Takes a new copy of the received payloads at each call and tells whether any of them fits,
    // so other traffic around the expected message does no harm.
    const auto sent = [&](auto match) {
        const std::vector<Bytes> received = processor.Received();
        return std::any_of(received.begin(), received.end(), match);
    };
    ASSERT_EQ(Run({"set", "mic", "14", "50"}).status, 0);
    // mic stands for module 1, so the payload must carry module 1 and parameter 14 behind opcode
    // 9. The size is tested first, which keeps the indexing within short payloads.
    EXPECT_TRUE(sent([](const Bytes& p) { return p.size() > 4 && p[0] == 9 && p[2] == 1 && p[3] == 14; }));
    ASSERT_EQ(Run({"set-band", "0", "3", "hs", "1000", "3", "0.7"}).status, 0);
    // The band record's last byte is its filter code: HS is 5.
    EXPECT_TRUE(sent([](const Bytes& p) { return p.size() > 10 && p[0] == 133 && p.back() == 5; }));
}

// An IPv6 loopback socket that accepts and then says nothing.
class SilentIpv6Host {
  public:
    SilentIpv6Host() {
        fd_ = socket(AF_INET6, SOCK_STREAM, 0);
        sockaddr_in6 address{};
        address.sin6_family = AF_INET6;
        address.sin6_addr = in6addr_loopback;
        // The port in address is still 0, which lets the system choose a free one; getsockname
        // below then tells which it was.
        bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        // No accept call is needed: the kernel completes the handshake for a listening socket by
        // itself, so the client gets its connection and then waits for a reply that never comes.
        listen(fd_, 4);
        socklen_t size = sizeof address;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin6_port);
    }
    ~SilentIpv6Host() { close(fd_); }
    uint16_t port() const { return port_; }

  private:
    int fd_;
    uint16_t port_ = 0;
};

// Failures are status 1 with the cause: a refused connect, an unknown host, a connect that gets no
// answer within its time-out (a listening socket whose backlog is full drops the handshake), and an
// IPv6 host that is reached but never answers.
TEST(CliConnect, ConnectFailuresNameTheCause) {
    const LoopbackPort closed(false), full(true);
    // Linux still queues one finished connection with a backlog of 0. filler takes that place, so
    // the connect made by the program afterwards gets no answer and has to time out.
    ASSERT_EQ(listen(full.fd(), 0), 0);
    const int filler = ConnectToLoopback(full.port());
    const SilentIpv6Host v6;
    const std::string closedPort = std::to_string(closed.port()), fullPort = std::to_string(full.port());
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"info", "--host", "127.0.0.1", "--port", closedPort},
         "cannot connect to 127.0.0.1:" + closedPort + ": Connection refused"},
        {{"info", "--host", "no-such-host.invalid"},
         "cannot connect to no-such-host.invalid:30303: unknown host (Name or service not known)"},
        {{"info", "--host", "127.0.0.1", "--port", fullPort},
         "cannot connect to 127.0.0.1:" + fullPort + ": no answer within 5 s"},
        {{"info", "--host", "[::1]:" + std::to_string(v6.port())}, "no reply from the processor"},
    };
    std::vector<std::future<ProgramResult>> runs;
    // All cases run at the same time because some of them wait for a time-out, and one after
    // another those waits would add up. The launch policy makes each start now and not only when
    // its result is asked for.
    for (const auto& c : cases) runs.push_back(std::async(std::launch::async, RunProgram, kCli, c.args));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const ProgramResult result = runs[i].get();
        // Results are fetched in the order of the cases, whichever ends first, so run i always
        // belongs to case i.
        EXPECT_EQ(result.status, 1) << cases[i].err;
        EXPECT_EQ(result.err, "dsptune-cli: " + cases[i].err + "\n");
    }
    // Closed only after every run has ended, so that nothing changes on the full port while the
    // programs connect.
    close(filler);
}

// The overview lists every command, help too, with its usage line; that command's help (also asked as
// "help COMMAND") starts with the same line, and the line names every option the help lists.
TEST(CliHelp, EveryUsageLineNamesTheOptionsOfItsHelp) {
    const ProgramResult overview = RunProgram(kCli, {"help"});
    ASSERT_EQ(overview.status, 0) << overview.err;
    EXPECT_EQ(RunProgram(kCli, {"--help"}).out, overview.out);
    const size_t from = overview.out.find("\ncommands:\n");
    ASSERT_NE(from, std::string::npos) << overview.out;
    // Cuts out the part from the heading to the next blank line. Without a blank line find returns
    // npos, the count becomes very large and the rest of the text is taken.
    const std::string commands = overview.out.substr(from, overview.out.find("\n\n", from) - from);
    // An entry is a line with exactly two spaces, a lower-case name, spaces and the usage text.
    // The dot does not match a line break, so the usage ends with its line, and lines indented
    // further are passed over because a letter must follow the two spaces.
    const std::regex entry(R"(\n  ([a-z][a-z-]*) +(.*))");
    std::vector<std::string> names;
    for (auto it = std::sregex_iterator(commands.begin(), commands.end(), entry);
         it != std::sregex_iterator(); ++it) {
        const std::string name = (*it)[1], usage = (*it)[2];
        names.push_back(name);
        // Both ways of asking for help go through the same checks, so they cannot drift apart in
        // their first line or their options.
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{name, "--help"}, {"help", name}}) {
            const ProgramResult help = RunProgram(kCli, args);
            EXPECT_EQ(help.status, 0) << args[0] << " " << args[1] << ": " << help.err;
            std::istringstream lines(help.out);
            std::string line;
            std::getline(lines, line);
            EXPECT_EQ(line, "usage: dsptune-cli " + name + " " + usage) << args[0] << " " << args[1];
            while (std::getline(lines, line))
                if (line.rfind("  --", 0) == 0) {
                    // Takes the option from after the two leading spaces up to the next space: "
                    // --timeout SECONDS" gives "--timeout". If no space follows, the rest of the
                    // line is taken.
                    const std::string option = line.substr(2, line.find(' ', 2) - 2);
                    EXPECT_NE(usage.find(option), std::string::npos) << name << " lists " << option;
                }
        }
    }
    // If the pattern matched no line, the loop above would check nothing and pass. These two names
    // prove that entries were found, one of them help itself.
    EXPECT_THAT(names, ::testing::Contains("plug"));
    EXPECT_THAT(names, ::testing::Contains("help"));
}

TEST(CliReadme, TheCommandListIsTheParsersOwn) {
    std::ifstream in(std::string(DSPTUNE_SOURCE_DIR) + "/README.md");
    const std::string readme(std::istreambuf_iterator<char>(in), {});
    // The first marker includes its line break, so the compared text starts with the first line of
    // the list itself.
    const std::string begin = "(scripts/readme-cli.sh writes it here). -->\n",
                      end = "<!-- end of the command list -->";
    const size_t from = readme.find(begin), to = readme.find(end);
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    const ProgramResult list = RunProgram(kCli, {"help", "--markdown"});
    ASSERT_EQ(list.status, 0);
    // The text between the markers must equal the program's output to the byte, so a changed usage
    // line fails here until the README is written again.
    EXPECT_EQ(readme.substr(from + begin.size(), to - from - begin.size()), list.out)
        << "run scripts/readme-cli.sh";
}

}  // namespace
}  // namespace dsptune::testing
