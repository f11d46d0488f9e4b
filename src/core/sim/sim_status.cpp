/*
 * Produces one status report after another from a seeded generator, so the same seed and calls
 * give the same sequence. The constructor fills in the starting and fixed bytes; Next then changes
 * the stored report in place and returns it by value, so levels walk on from poll to poll.
 */
#include "core/sim/sim_status.h"

#include <algorithm>

namespace dsptune {
namespace {

// Byte positions of the report.
constexpr size_t kMeterCount = 6;  // bytes 0..5
constexpr size_t kPitchByte = 7;
constexpr size_t kWirelessA = 8, kWirelessB = 12;  // RF, AF, channel index, battery
constexpr size_t kMicConverter = 16;
constexpr size_t kOutputConverters = 17;  // 17..20, channel pairs 7/8, 5/6, 3/4, 1/2
constexpr size_t kMusicConverter = 22;

constexpr uint8_t kMicConverterId = 1;     // AK5358
constexpr uint8_t kOutputConverterId = 2;  // CS4398
constexpr uint8_t kMusicConverterId = 2;   // PCM4202

struct WirelessStart {
    size_t offset;
    uint8_t rf, af, channel, battery;
};
// The starting RF, AF and battery values lie inside the ranges Next clamps them to.
constexpr WirelessStart kWireless[] = {{kWirelessA, 220, 8, 12, 200}, {kWirelessB, 200, 5, 60, 190}};

}  // namespace

SimStatus::SimStatus(uint32_t seed) : random_(seed) {
    for (const WirelessStart& mic : kWireless) {
        report_[mic.offset] = mic.rf;
        report_[mic.offset + 1] = mic.af;
        report_[mic.offset + 2] = mic.channel;
        report_[mic.offset + 3] = mic.battery;
    }
    report_[kMicConverter] = kMicConverterId;
    std::fill_n(&report_[kOutputConverters], 4, kOutputConverterId);
    report_[kMusicConverter] = kMusicConverterId;
}

uint8_t SimStatus::Wander(uint8_t value, int step, int low, int high) {
    // The remainder is 0..2 * step, so a step of 20 gives 0..40 and a delta of -20..20. It becomes
    // an int before the subtraction, which would wrap if unsigned.
    const int delta = int(random_() % uint32_t(2 * step + 1)) - step;
    // Added as int, so 250 + 10 is clamped to 255 instead of wrapping to 4.
    return uint8_t(std::clamp(int(value) + delta, low, high));
}

StatusReport::Bytes SimStatus::Next(uint8_t pitchPlusFive) {
    for (size_t i = 0; i < kMeterCount; ++i) report_[i] = Wander(report_[i], 20, 0, 100);
    for (const WirelessStart& mic : kWireless) {
        report_[mic.offset] = Wander(report_[mic.offset], 10, 140, 255);
        report_[mic.offset + 1] = Wander(report_[mic.offset + 1], 3, 0, 15);
        report_[mic.offset + 3] = Wander(report_[mic.offset + 3], 1, 160, 210);
    }
    // The mask keeps four bits before the shift: 5 becomes 0x50.
    report_[kPitchByte] = uint8_t((pitchPlusFive & 0x0F) << 4);
    return report_;
}

}  // namespace dsptune
