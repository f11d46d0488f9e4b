#pragma once
// The frame every device command runs in: arguments parsed and checked before connecting, then the
// connection, the full read when asked, the command's work, and the wait for every answer.
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>

#include "cli/command.h"
#include "cli/device_session.h"
#include "cli/fleet.h"

namespace dsptune::cli {

inline bool ParseNumber(const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == 0 && std::isfinite(value);
}

// Decimal, or hexadecimal with 0x: a leading zero does not make the number octal.
inline bool ParseInteger(const std::string& text, long low, long high, long& value) {
    const bool hex = text.rfind("0x", 0) == 0 || text.rfind("0X", 0) == 0;
    char* end = nullptr;
    value = std::strtol(text.c_str(), &end, hex ? 16 : 10);
    return !text.empty() && *end == 0 && value >= low && value <= high;
}

// What a command learns from the processor before its own work.
enum class FirstStep {
    kFullRead,  // the whole state, as the editor reads it on connecting
    kIdentity,  // the identity rounds: enough to know the protocol version
};

// A processor that has not yet let the previous client go refuses the next as busy: a command run right
// after another one, as a script does, connects again for up to this long before it reports the
// processor busy.
inline constexpr std::chrono::milliseconds kBusyRetryWindow{500};
inline constexpr std::chrono::milliseconds kBusyRetryPause{20};

// Connects and takes the first step; then runs body on the session. With a fleet, this happens for
// every room at once, each on its own session: body must only read what it captures.
template <typename Body>
int OnDevice(const ConnectionOptions& options, FirstStep first, Body body) {
    return ForEachProcessor(options, [&](const ConnectionOptions& processor, Console& console) {
        const auto giveUp = std::chrono::steady_clock::now() + kBusyRetryWindow;
        for (;;) {
            DeviceSession session(console);
            std::string error;
            bool ready = session.Open(processor, &error);
            if (ready)
                ready = first == FirstStep::kFullRead ? session.FullRead(&error) : session.Identify(&error);
            if (ready) return body(session);
            if (!session.RefusedAsBusy() || std::chrono::steady_clock::now() >= giveUp)
                return console.Fail(error);
            std::this_thread::sleep_for(kBusyRetryPause);
        }
    });
}

// 0 once everything sent was answered and the processor refused no parameter; otherwise 1 with the
// reason.
inline int AwaitWrites(DeviceSession& session) {
    std::string error;
    return session.AwaitReply(&error) ? 0 : session.console().Fail(error);
}

}  // namespace dsptune::cli
