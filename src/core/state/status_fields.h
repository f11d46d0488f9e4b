#pragma once
// The fields of the processor's 30-byte status report as the editor and the CLI show them: the level
// meters, the music pitch and decoder format, the two wireless microphones and the converter ids.
#include <array>
#include <cstdint>

#include "core/state/device_state.h"

namespace dsptune {

inline constexpr size_t kLevelMeterCount = 6;  // bytes 0..5
inline constexpr size_t kDecoderByte = 7;      // high four bits: pitch + 5, low four: decoder format
inline constexpr int kWirelessMicCount = 2;    // bytes 8..11 (A) and 12..15 (B)

// One wireless microphone's readouts as level counts 0..5 and its receiver channel.
struct WirelessMic {
    int rfLevel = 0;
    int afLevel = 0;
    int batteryLevel = 0;
    uint8_t channelIndex = 0;
};

// Level 0..5 of a wireless microphone's RF, AF and battery bytes.
int RfLevel(uint8_t value);
int AfLevel(uint8_t value);
int BatteryLevel(uint8_t value);
// The receiver frequency of a channel index in MHz; an index above 199 gives 665.25.
double ChannelFrequencyMhz(uint8_t channelIndex);

WirelessMic WirelessMicOf(const StatusReport::Bytes& status, int mic);
// The music pitch -5..+5 of byte 7.
int PitchOf(const StatusReport::Bytes& status);
// "STEREO", "AC3", ... for the decoder format of byte 7; nullptr for a code without a name.
const char* DecoderFormatName(const StatusReport::Bytes& status);

// Converter names by id ("未知" for an id without one), as the device information shows them.
const char* MicConverterName(uint8_t id);
const char* MusicConverterName(uint8_t id);
const char* OutputConverterName(uint8_t id);

}  // namespace dsptune
