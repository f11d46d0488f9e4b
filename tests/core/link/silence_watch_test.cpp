/*
 * Checks when a silence watch gives up, on simulated milliseconds instead of real waiting. Each
 * table row gives receive times to a replay that mixes them with watchdog ticks, and the first
 * tick to give up is compared with the expected one.
 */
#include "core/link/silence_watch.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace dsptune {
namespace {

// Replays receives and watchdog ticks on a clock in milliseconds; the time of the tick that gives up.
std::optional<int64_t> GiveUpTime(const std::vector<int64_t>& receives, int64_t end) {
    SilenceWatch watch(0);
    auto next = receives.begin();
    for (int64_t now = kWatchdogTick.count(); now <= end; now += kWatchdogTick.count()) {
        // Receives due by this tick are heard before it, so one arriving in the same millisecond
        // still breaks the silence.
        for (; next != receives.end() && *next <= now; ++next) watch.Heard(*next);
        if (watch.Tick(now)) return now;
    }
    return std::nullopt;
}

std::vector<int64_t> Every(int64_t period, int64_t end) {
    std::vector<int64_t> times;
    for (int64_t t = period; t <= end; t += period) times.push_back(t);
    return times;
}

TEST(SilenceWatch, OnlyOneUnbrokenSilenceCounts) {
    const struct {
        const char* name;
        std::vector<int64_t> receives;
        std::optional<int64_t> giveUp;
    } cases[] = {
        {"a silent host, on the sixth tick past 3 s", {}, 3600},
        {"a heartbeat every 3.3 s", Every(3300, 60000), std::nullopt},
        {"a heartbeat every 3.5 s, five silent ticks each", Every(3500, 60000), std::nullopt},
        {"silence after one heartbeat counts from it", {3300}, 3300 + 3600},
        {"a heartbeat every 3.7 s comes too late", Every(3700, 60000), 3600},
    };
    // With a 3700 ms period the watch gives up at 3600, before the first receive is heard.
    for (const auto& c : cases) EXPECT_EQ(GiveUpTime(c.receives, 60000), c.giveUp) << c.name;
}

}  // namespace
}  // namespace dsptune
