// dsptune-sim: the simulated processor on a TCP port.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>

#include "core/link/tcp_transport.h"
#include "core/link/trace.h"
#include "core/platform/program_arguments.h"
#include "core/platform/stop_request.h"
#include "core/release.h"
#include "core/sim/sim_extras.h"
#include "core/sim/sim_tcp_server.h"
#include "core/sim/simulated_processor.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr size_t kMaxModelName = 58;  // what one reply carries
constexpr unsigned long kMaxRecord = 1000000;

constexpr char kUsage[] =
    "usage: dsptune-sim [--port N] [--bind ADDR] [--model NAME] [--protocol-version V] [--seed S]\n"
    "                   [--extras HEX] [--record N]\n"
    "       dsptune-sim --version\n"
    "A simulated processor serving one TCP client at a time.\n"
    "  --port N              TCP port (default 30303; 0 picks a free port)\n"
    "  --bind ADDR           IPv4 address to listen on (default 127.0.0.1)\n"
    "  --model NAME          model name the processor reports (default ROWAN)\n"
    "  --protocol-version V  protocol version it reports, 0..255 (default 20)\n"
    "  --extras HEX          the six device extras as hex digits, e.g. 5502080000 (default all 0)\n"
    "  --seed S              seed of the moving status report (default 1)\n"
    "  --record N            keep the last N payloads received and print them when stopped\n"
    "                        (default 0: nothing is kept)\n"
    "Stops on SIGINT or SIGTERM.\n";

struct Arguments {
    dsptune::SimOptions options{.recordLimit = 0};
    std::string bind = "127.0.0.1";
    uint16_t port = dsptune::kDefaultTcpPort;
};

bool ParseNumber(std::string_view text, unsigned long max, unsigned long& value) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return false;
    value = std::strtoul(std::string(text).c_str(), nullptr, 10);
    return value <= max && text.size() <= 10;
}

int UsageError(const std::string& message) {
    std::fprintf(stderr, "dsptune-sim: %s (try --help)\n", message.c_str());
    return kExitUsage;
}

// Returns -1 when the arguments are good, otherwise the exit code.
int Parse(int argc, char** argv, Arguments& args) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view name = argv[i];
        if (name == "--help" || name == "-h") {
            std::fputs(kUsage, stdout);
            return kExitOk;
        }
        if (name == "--version") {
            std::printf("dsptune-sim %s\n", dsptune::kVersion);
            return kExitOk;
        }
        if (i + 1 >= argc)
            return UsageError(name.starts_with("--") ? "missing value for " + std::string(name)
                                                     : "unknown argument " + std::string(name));
        const std::string_view value = argv[++i];
        unsigned long number = 0;
        if (name == "--port") {
            if (!ParseNumber(value, 65535, number)) return UsageError("bad port " + std::string(value));
            args.port = uint16_t(number);
        } else if (name == "--bind") {
            args.bind = value;
        } else if (name == "--model") {
            if (value.empty() || value.size() > kMaxModelName)
                return UsageError("model name must have 1.." + std::to_string(kMaxModelName) + " characters");
            args.options.model = value;
        } else if (name == "--protocol-version") {
            if (!ParseNumber(value, 255, number))
                return UsageError("bad protocol version " + std::string(value));
            args.options.protocolVersion = uint32_t(number);
        } else if (name == "--extras") {
            const auto extras = dsptune::ParseSimExtras(value);
            if (!extras) return UsageError("extras must be 2..12 hex digits, two per byte");
            args.options.extras = *extras;
        } else if (name == "--seed") {
            if (!ParseNumber(value, 0xFFFFFFFFul, number))
                return UsageError("bad seed " + std::string(value));
            args.options.seed = uint32_t(number);
        } else if (name == "--record") {
            if (!ParseNumber(value, kMaxRecord, number))
                return UsageError("bad record size " + std::string(value));
            args.options.recordLimit = size_t(number);
        } else {
            return UsageError("unknown argument " + std::string(name));
        }
    }
    return -1;
}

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
    dsptune::ProgramArguments arguments(argc, argv);
    Arguments args;
    if (const int code = Parse(arguments.argc(), arguments.argv(), args); code >= 0) return code;

    // Made before the server's threads, which must leave the stop signals to it.
    dsptune::StopRequest stopRequest;

    dsptune::SimulatedProcessor processor(args.options);
    dsptune::SimTcpServer server(processor, args.bind, args.port, [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    });
    if (const auto started = server.Start(); !started) {
        std::fprintf(stderr, "dsptune-sim: %s\n", StartFailureText(started.failure(), args).c_str());
        return kExitFailure;
    }
    std::printf("dsptune-sim: %s listening on %s:%u\n", args.options.model.c_str(), args.bind.c_str(),
                unsigned(server.port()));
    std::fflush(stdout);

    stopRequest.Wait();
    server.Stop();
    for (const dsptune::Bytes& payload : processor.Received())
        std::printf("received %s\n", dsptune::HexBytes(payload.data(), payload.size()).c_str());
    std::printf("dsptune-sim: stopped\n");
    return kExitOk;
}
