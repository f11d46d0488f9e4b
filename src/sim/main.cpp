// dsptune-sim: the simulated processor on a TCP port.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "core/link/tcp_transport.h"
#include "core/link/trace.h"
#include "core/platform/interrupt_wait.h"
#include "core/platform/program_arguments.h"
#include "core/release.h"
#include "core/sim/sim_extras.h"
#include "core/sim/sim_plug_controller.h"
#include "core/sim/sim_tcp_server.h"
#include "core/sim/simulated_processor.h"

namespace {

// Parse hands these out as values of 0 and up, which leaves -1 free to mean that the program
// should go on.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr size_t kMaxModelName = 58;  // what one reply carries
constexpr size_t kMaxRecord = 1000000;

// The initialisers are the defaults for options that are not given: the parser writes port, bind,
// protocol version, seed and record limit straight into this struct. Model, extras and plug faults
// pass through locals in Parse first, because they need conversion or a test for absence.
struct Arguments {
    dsptune::SimOptions options{.recordLimit = 0};
    std::string bind = "127.0.0.1";
    uint16_t port = dsptune::kDefaultTcpPort;
    std::map<int, dsptune::SimPlugFault> plugFaults;
};

// NODE:fails or NODE:silent, NODE 0 (the plug an add includes) or 2..232; nullopt for anything else.
std::optional<std::pair<int, dsptune::SimPlugFault>> ParsePlugFault(const std::string& text) {
    // Without a colon, substr takes the whole text as the number and kind stays empty, so a bare
    // "5" falls through both comparisons below to nullopt.
    const size_t colon = text.find(':');
    const std::string number = text.substr(0, colon),
                      kind = colon == std::string::npos ? "" : text.substr(colon + 1);
    // One to three decimal digits are all that reach std::stoi, so it can neither throw on a
    // non-number nor overflow. Leading zeros pass: "005:fails" means node 5.
    if (number.empty() || number.size() > 3 || number.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const int node = std::stoi(number);
    if (node != 0 && (node < dsptune::kFirstPlugNode || node > dsptune::kLastPlugNode)) return std::nullopt;
    if (kind == "fails") return std::pair{node, dsptune::SimPlugFault::kFails};
    if (kind == "silent") return std::pair{node, dsptune::SimPlugFault::kSilent};
    return std::nullopt;
}

int UsageError(const std::string& message) {
    std::fprintf(stderr, "dsptune-sim: %s (try --help)\n", message.c_str());
    return kExitUsage;
}

// Returns -1 when the arguments are good, otherwise the exit code.
int Parse(int argc, char** argv, Arguments& args) {
    CLI::App app("A simulated processor serving one TCP client at a time. Stops on SIGINT or SIGTERM.",
                 "dsptune-sim");
    bool version = false;
    std::string model, extras;
    app.add_flag("--version", version, "print the version");
    app.add_option("--port", args.port, "TCP port (default 30303; 0 picks a free port)");
    app.add_option("--bind", args.bind, "IPv4 address to listen on (default 127.0.0.1)");
    app.add_option("--model", model, "model name the processor reports (default ROWAN)")
        ->check(CLI::Validator(
            [](std::string& name) {
                // CLI11 takes an empty string from a validator as acceptance and other text as the
                // error message. Since an empty name is refused here, an empty model after parsing
                // means the option was not given.
                return name.empty() || name.size() > kMaxModelName
                           ? "model name must have 1.." + std::to_string(kMaxModelName) + " characters"
                           : std::string();
            },
            "NAME"));
    app.add_option("--protocol-version", args.options.protocolVersion,
                   "protocol version it reports, 0..255 (default 20)")
        ->check(CLI::Range(0, 255));
    app.add_option("--extras", extras,
                   "the six device extras as hex digits, e.g. 550208000000 (default all 0)");
    app.add_option("--seed", args.options.seed, "seed of the moving status report (default 1)");
    app.add_option("--record", args.options.recordLimit,
                   "keep the last N payloads received and print them when stopped (default 0: none)")
        ->check(CLI::Range(size_t(0), kMaxRecord));
    bool noPlugs = false;
    std::vector<std::string> faults;
    // The flag is kept so that --plug-fault can exclude it. Parsing fails when both are given, so
    // main has faults to set only when the plug controller was asked for.
    auto* noPlugsFlag =
        app.add_flag("--no-plugs", noPlugs,
                     "no plug controller behind the processor: plug-controller frames go unanswered");
    app.add_option("--plug-fault", faults,
                   "NODE:fails or NODE:silent: that plug reports failure or stays silent (repeatable; "
                   "NODE 0 is the new plug an add includes)")
        ->check(CLI::Validator(
            [](std::string& text) {
                // Only the validity counts here. The text stays as typed and is parsed again after
                // the command line has been accepted.
                return ParsePlugFault(text) ? std::string()
                                            : "expected NODE:fails or NODE:silent, NODE 0 or 2..232";
            },
            "NODE:fails|silent"))
        ->excludes(noPlugsFlag);
    try {
        // CallForHelp derives from ParseError in CLI11, so its handler must come first; otherwise
        // --help would end as a usage error on stderr.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::fputs(app.help().c_str(), stdout);
        return kExitOk;
    } catch (const CLI::ParseError& error) {
        return UsageError(error.what());
    }
    // --version is an ordinary flag looked at after parsing, so a bad option beside it still gives
    // the usage error.
    if (version) {
        std::printf("dsptune-sim %s\n", dsptune::kVersion);
        return kExitOk;
    }
    args.options.plugController = !noPlugs;
    for (const std::string& text : faults) {
        const auto [node, fault] = *ParsePlugFault(text);  // checked by the parser
        // A later fault for the same node replaces the earlier one: "5:fails" followed by
        // "5:silent" leaves node 5 silent.
        args.plugFaults[node] = fault;
    }
    if (!model.empty()) args.options.model = model;
    if (!extras.empty()) {
        const auto parsed = dsptune::ParseSimExtras(extras);
        if (!parsed) return UsageError("extras must be 2..12 hex digits, two per byte");
        args.options.extras = *parsed;
    }
    return -1;
}

// Only the pipe and listen failures carry a system error worth spelling out. The listen text names
// the port that was asked for, since no port was obtained.
std::string StartFailureText(const dsptune::ServerStartFailure& failure, const Arguments& args) {
    using Kind = dsptune::ServerStartFailure::Kind;
    switch (failure.kind) {
        case Kind::kBadAddress:
            return "invalid bind address " + args.bind;
        case Kind::kNoPipe:
            return "pipe: " + std::system_category().message(failure.systemError);
        case Kind::kCannotListen:
            return "cannot listen on " + args.bind + ":" + std::to_string(args.port) + ": " +
                   std::system_category().message(failure.systemError);
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    dsptune::ProgramArguments arguments(argc, argv);
    if (const int code = Parse(arguments.argc(), arguments.argv(), args); code >= 0) return code;

    // From here SIGINT and SIGTERM (Ctrl+C on Windows) end the wait below instead of the process.
    dsptune::InterruptWait interrupt;

    // Declared before the server, so it is destroyed after it; keep this order, because the server
    // works on this processor.
    dsptune::SimulatedProcessor processor(args.options);
    // Set before Start, so the first client already meets the faults.
    for (const auto& [node, fault] : args.plugFaults) processor.plugController()->SetPlugFault(node, fault);
    // Flushed line by line, because stdout is usually block-buffered when it goes to a pipe or
    // file and a program reading along would get the lines late.
    dsptune::SimTcpServer server(processor, args.bind, args.port, [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    });
    if (const auto started = server.Start(); !started) {
        std::fprintf(stderr, "dsptune-sim: %s\n", StartFailureText(started.failure(), args).c_str());
        return kExitFailure;
    }
    // The port comes from the server, not from the arguments: with --port 0 this line is how the
    // user learns which port was picked.
    std::printf("dsptune-sim: %s listening on %s:%u\n", args.options.model.c_str(), args.bind.c_str(),
                unsigned(server.port()));
    std::fflush(stdout);

    // The hour is just the length of one wait, not a limit on the run: the loop starts another
    // wait until Wait returns false.
    while (interrupt.Wait(std::chrono::hours(1))) {
    }
    // Serving ends before the record is read, so the list printed below belongs to a finished
    // session.
    server.Stop();
    for (const dsptune::Bytes& payload : processor.Received())
        std::printf("received %s\n", dsptune::HexBytes(payload.data(), payload.size()).c_str());
    std::printf("dsptune-sim: stopped\n");
    return kExitOk;
}
