/*
 * Reads, formats and writes the rows of the effect list, driven by one table of ranges, formats
 * and addresses. Ordinary rows are read from the session's shadows and written with SetParameter,
 * while the shift row keeps its value in hertz in the session's working state and derives its DSP
 * words from it. Reads and writes pick the channel column in the same way, so a value written for
 * a channel is read back from the same place.
 */
#include "gui/inputs/effect_parameters.h"

#include <algorithm>
#include <cstdio>
#include <numbers>

#include "core/link/codec.h"
#include "core/state/decode_image.h"
#include "core/state/parameter_table.h"
#include "core/state/session.h"

namespace dsptune {

namespace {

// The order is fixed: row numbers index this table, and the shift row has to stay at kShiftRow.
// The reverb time addresses 10 and 22 are each the first of two words, so 11 and 23 are taken as
// well.
constexpr std::array<EffectRow, kEffectRowCount> kRows{{
    {{"混响电平", "Reverb Level"}, EffectFormat::kPercent, 0, 100, kReverbModule, {8, 20}},
    {{"混响预延时", "Reverb Predelay"}, EffectFormat::kMilliseconds, 2, 200, kReverbModule, {9, 21}},
    {{"混响时长", "Reverb Time"}, EffectFormat::kReverbTime, 0, 100, kReverbModule, {10, 22}},
    {{"回声电平", "Echo Level"}, EffectFormat::kPercent, 0, 100, kEchoModule, {9, 23}},
    {{"回声预延时", "Echo Predelay"}, EffectFormat::kMilliseconds, 2, 200, kEchoModule, {10, 24}},
    {{"回声间隔", "Echo Time"}, EffectFormat::kMilliseconds, 160, 260, kEchoModule, {11, 25}},
    {{"回声起始音量", "Echo Start Vol"}, EffectFormat::kPercent, 40, 100, kEchoModule, {12, 26}},
    {{"回声衰减比例", "Echo Vol Decay"}, EffectFormat::kPercent, 20, 90, kEchoModule, {13, 27}},
    {{"话筒移频", "Shift Frequency"}, EffectFormat::kShift, 1, 8, kMicModule, {40, 67}},
}};

constexpr double kSampleRate = 48000;

// Channel A's column for channel 0, channel B's for any other (the music channel shows B's values).
int ChannelIndex(int channel) {
    return channel == 0 ? 0 : 1;
}

void WriteWord(Session& session, uint8_t address, uint32_t word) {
    WriteDspBlock(session, kMicModule, address, &word, 1);
}

void WriteShift(Session& session, int channel, int hz) {
    const ShiftAddresses& shift = kShiftAddresses[size_t(channel)];
    // Stored before any word is sent, and for off too, because EffectRowValue() reads the shift
    // from here and not from the shadows.
    session.working.micShiftFrequency[size_t(channel)] = hz;
    if (hz == kShiftOff) {
        WriteWord(session, shift.off, 1);
        return;
    }
    WriteWord(session, shift.off, 0);
    // The rate travels as the bit pattern of a float, the delay as a plain integer.
    WriteWord(session, shift.rate, FloatBits(ShiftRate(hz)));
    WriteWord(session, shift.delay, ShiftDelaySamples(hz));
}

}  // namespace

std::span<const EffectRow> EffectRows() {
    return kRows;
}

int EffectRowValue(const Session& session, int row, int channel) {
    if (row < 0 || row >= kEffectRowCount) return 0;
    const int c = ChannelIndex(channel);
    if (row == kShiftRow) return int(session.working.micShiftFrequency[size_t(c)]);
    const EffectRow& r = kRows[size_t(row)];
    return int(session.shadows.Get(r.module, r.address[size_t(c)]));
}

std::string EffectValueText(int row, int value, int language) {
    if (row < 0 || row >= kEffectRowCount) return {};
    char text[32];
    switch (kRows[size_t(row)].format) {
        case EffectFormat::kPercent:
            std::snprintf(text, sizeof text, "%d%%", value);
            break;
        case EffectFormat::kMilliseconds:
            std::snprintf(text, sizeof text, "%dms", value);
            break;
        case EffectFormat::kReverbTime:
            // The slider value 0 gives 40ms, 50 gives 2520ms and 100 gives 5000ms.
            std::snprintf(text, sizeof text, "%.0fms", 40 + 49.6 * value);
            break;
        case EffectFormat::kShift:
            if (value == 0 || value == kShiftOff) return language == 1 ? "Off" : "关闭";
            std::snprintf(text, sizeof text, "%dHz", value);
            break;
    }
    return text;
}

void WriteEffectRow(Session& session, int row, int channel, int value) {
    if (row < 0 || row >= kEffectRowCount) return;
    const EffectRow& r = kRows[size_t(row)];
    const int c = ChannelIndex(channel);
    // A value outside the range is moved to the nearest end, not rejected: 300 for the echo time
    // is written as 260. For the shift this also keeps hz at 1 or more.
    const int v = std::clamp(value, r.minimum, r.maximum);
    if (row == kShiftRow) {
        WriteShift(session, c, v);
        return;
    }
    const uint8_t address = r.address[size_t(c)];
    SetParameter(session, r.module, address, v);
    // The reverb time is held in two words of the same value.
    if (r.format == EffectFormat::kReverbTime) SetParameter(session, r.module, uint8_t(address + 1), v);
}

float ShiftRate(int hz) {
    // Radians per sample: 8 Hz gives about 0.001047. The product is computed in double and
    // narrowed once at the end.
    return float(hz * 2 * std::numbers::pi / kSampleRate);
}

uint32_t ShiftDelaySamples(int hz) {
    // hz must not be 0. For 2 Hz this is 125 - 25 = 100 ms, or 4800 samples; for 8 Hz it is 6.25
    // ms, or 300 samples.
    const float periodMs = 1000.0f / float(4 * hz) - 25.0f;
    // Adding 0.5 before the truncating cast rounds to the nearest sample. Above 10 Hz the period
    // turns negative, and the maximum keeps it from reaching the unsigned cast.
    return uint32_t(std::max(0.0, double(periodMs) * 48 + 0.5));
}

}  // namespace dsptune
