#pragma once
// The echo and reverb parameters of microphone channels A and B as the microphone page's nine-row
// effect list shows them: each row's name, range and value text, where its value lives, and how a new
// value is written (the shift row writes the three frequency-shift words of module 1). Qt-free.
#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace dsptune {

class Session;

inline constexpr int kEffectRowCount = 9;
inline constexpr int kShiftRow = 8;
inline constexpr int kShiftOff = 1;  // shift value 1: off; 2..8 the shift in hertz

enum class EffectFormat { kPercent, kMilliseconds, kReverbTime, kShift };

struct EffectRow {
    std::array<const char*, 2> name;  // Chinese, English (a TextPair)
    EffectFormat format;
    int minimum, maximum;
    uint8_t module;
    std::array<uint8_t, 2> address;  // channel A, B; the shift row names its off word
};

std::span<const EffectRow> EffectRows();

// DSP parameters of one microphone channel's echo and reverb outside the list (byte kind).
struct EffectChannelParameters {
    uint8_t echoEqBypass;    // module 2
    uint8_t echoType;        // module 2: 0 mono, 1 stereo
    uint8_t reverbEqBypass;  // module 3
};
inline constexpr uint8_t kEchoModule = 2, kReverbModule = 3;
inline constexpr std::array<EffectChannelParameters, 2> kEffectChannels{{{7, 8, 7}, {21, 22, 19}}};

// The frequency-shift words of module 1 for channel A and B.
struct ShiftAddresses {
    uint8_t rate, delay, off;
};
inline constexpr uint8_t kMicModule = 1;
inline constexpr std::array<ShiftAddresses, 2> kShiftAddresses{{{38, 39, 40}, {65, 66, 67}}};

// The row's current value in the session for channel 0 (A) or 1 (B; any other channel reads B): the
// parameter's shadow, or the channel's shift value for the shift row.
int EffectRowValue(const Session& session, int row, int channel);

// The value text of the row: "%d%%", "%dms", the reverb time 40 + 49.6 v as "%.0fms", or for the shift
// "Off" / "关闭" (language 0 Chinese, 1 English) for 0 and 1, otherwise "%dHz".
std::string EffectValueText(int row, int value, int language);

// Writes value (kept inside the row's range) to the row's parameter of the channel with SetParameter;
// the reverb time sets both of its words. The shift row keeps the value as the channel's shift value
// and writes the off word alone for 1, otherwise off 0, rate and delay in that order.
void WriteEffectRow(Session& session, int row, int channel, int value);

// The shift words for a shift of hz (2..8): rate 2 pi hz / 48000, delay (1000 / (4 hz) - 25) ms in
// samples at 48 kHz, rounded.
float ShiftRate(int hz);
uint32_t ShiftDelaySamples(int hz);

}  // namespace dsptune
