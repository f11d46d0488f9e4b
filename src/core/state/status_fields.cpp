/*
 * Turns raw status bytes into displayable values: meter bytes become level counts through strict
 * thresholds, a channel index becomes a frequency through a table with gaps, and packed or id
 * bytes become a pitch or a name. The functions depend on their arguments alone; the one thing
 * kept between calls is the channel table, built on first use.
 */
#include "core/state/status_fields.h"

namespace dsptune {
namespace {

// Lowest value above which each level (1..5) is shown.
int LevelAbove(int value, const std::array<int, 5>& thresholds) {
    // Scanning from the top makes the first hit the highest level, so the thresholds must ascend.
    // The comparison is strict: an RF byte of 170 is level 1, 171 is level 2.
    for (int level = 5; level >= 1; --level)
        if (value > thresholds[level - 1]) return level;
    return 0;
}

// The receiver's channel table: steps 0..204 without 13, 78, 103, 104 and 105.
std::array<int, 200> ChannelSteps() {
    std::array<int, 200> steps{};
    size_t n = 0;
    // 205 steps less the five left out fill the 200 entries exactly; another exclusion needs
    // another array size. Index 13 holds step 14, index 199 step 204.
    for (int step = 0; step <= 204; ++step)
        if (step != 13 && step != 78 && (step < 103 || step > 105)) steps[n++] = step;
    return steps;
}

constexpr std::array<const char*, 9> kDecoderFormats{"STEREO",   "AC3",    "DTS",    "DTS-CD",      "E-AC3",
                                                     "DOLBY-HD", "DTS-HR", "DTS-HD", "LPCM MultiCh"};

constexpr std::array<const char*, 6> kMicConverters = {"未知",   "AK5358", "PCM4202",
                                                       "AK5720", "CS5381", "未知"};
constexpr std::array<const char*, 4> kMusicConverters = {"未知", "NONE", "PCM4202", "AK5720"};
constexpr std::array<const char*, 5> kOutputConverters = {"未知", "AK4396", "CS4398", "耳放板", "PCM1794"};

template <size_t N>
const char* NameOf(const std::array<const char*, N>& names, uint8_t id) {
    // Entry 0 doubles as the answer for ids past the table's end.
    return names[id < N ? id : 0];
}

}  // namespace

int RfLevel(uint8_t value) {
    return LevelAbove(value, {150, 170, 190, 210, 230});
}

int AfLevel(uint8_t value) {
    return LevelAbove(value, {0, 3, 6, 9, 12});
}

int BatteryLevel(uint8_t value) {
    // The thresholds are on the scale of eight times the byte: level 1 begins at 167 (1336), level
    // 5 at 202 (1616).
    return LevelAbove(8 * value, {1330, 1408, 1524, 1562, 1610});
}

double ChannelFrequencyMhz(uint8_t channelIndex) {
    static const std::array<int, 200> steps = ChannelSteps();
    const int step = channelIndex < steps.size() ? steps[channelIndex] : 0;
    // Half a megahertz per step: index 13 is step 14, hence 672.25.
    return 665.25 + step * 0.5;
}

WirelessMic WirelessMicOf(const StatusReport::Bytes& status, int mic) {
    const size_t first = 8 + 4 * size_t(mic);
    // The channel byte comes third in the report, before the battery byte, but last in the struct.
    return {RfLevel(status[first]), AfLevel(status[first + 1]), BatteryLevel(status[first + 3]),
            status[first + 2]};
}

int PitchOf(const StatusReport::Bytes& status) {
    // For example 0x72 is pitch 2 with format 2, "DTS".
    return (status[kDecoderByte] >> 4) - 5;
}

const char* DecoderFormatName(const StatusReport::Bytes& status) {
    const size_t format = status[kDecoderByte] & 0x0F;
    return format < kDecoderFormats.size() ? kDecoderFormats[format] : nullptr;
}

const char* MicConverterName(uint8_t id) {
    return NameOf(kMicConverters, id);
}

const char* MusicConverterName(uint8_t id) {
    return NameOf(kMusicConverters, id);
}

const char* OutputConverterName(uint8_t id) {
    return NameOf(kOutputConverters, id);
}

}  // namespace dsptune
