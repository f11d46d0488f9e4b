/*
 * Reads and writes the delay of an output channel. Time and switch are plain parameters read back
 * from the shadows, while the mode is spread over a working flag, two words in the channel's
 * module and two bands of its EQ set. The split row has no field of its own: it is recovered from
 * the frequency in the band 13 record.
 */
#include "core/output/channel_delay.h"

#include <algorithm>
#include <array>

#include "core/dsp/band_record.h"
#include "core/dsp/bytes.h"
#include "core/dsp/eq_sets.h"
#include "core/dsp/filter_code.h"
#include "core/eq/eq_send.h"
#include "core/output/channel_eq.h"
#include "core/output/output_channel.h"
#include "core/state/parameter_table.h"
#include "core/state/session.h"

namespace dsptune {

// Needs an exact match in whole Hz: 800 gives row 3 (500 + 100 * 3), while 850 matches no row and
// falls back to 0.
int CurrentSplitRow(const Session& session, int channel) {
    if (!IsOutputChannel(channel)) return 0;
    const int offset = eq_record_offset(ChannelEqSet(channel), kSplitHighPassBand);
    const int lowHz = GetU16(&session.device.eqBlock[size_t(offset) + 2]);
    for (int row = 0; row < kSplitRowCount; ++row)
        if (SplitLowHz(row) == lowHz) return row;
    return 0;
}

void WriteSplitFilters(Session& session, int channel, int row) {
    if (!IsOutputChannel(channel) || row < 0 || row >= kSplitRowCount) return;
    // The mode comes from the working flag, so a caller changing the mode must store the flag
    // before calling.
    const bool split = !session.working.wholeChannelDelay[size_t(channel)];
    const int set = ChannelEqSet(channel);
    send_band(session, set, kSplitHighPassBand, split ? kFilterHighPass : kFilterPeq, SplitLowHz(row), 0.0,
              kSplitQ);
    send_band(session, set, kSplitLowPassBand, split ? kFilterLowPass : kFilterPeq, SplitHighHz(row), 0.0,
              kSplitQ);
}

void WriteDelayMode(Session& session, int channel, bool wholeChannel) {
    if (!IsOutputChannel(channel)) return;
    // Must precede WriteSplitFilters below, which picks the filter codes from this flag.
    session.working.wholeChannelDelay[size_t(channel)] = wholeChannel;
    const std::array<uint32_t, 2> words{FloatBits(1.0f), FloatBits(wholeChannel ? 0.0f : 1.0f)};
    WriteDspBlock(session, OutputModule(channel), output_address::kDelayMode, words.data(), words.size());
    // Both modes keep the row's frequencies in the bands, so the row can be read back here and
    // survives switching to flat PEQs and back.
    WriteSplitFilters(session, channel, CurrentSplitRow(session, channel));
}

bool WriteDelayTime(Session& session, int channel, double ms) {
    if (!IsOutputChannel(channel) || ms == DelayTimeOf(session, channel)) return false;
    SetParameter(session, OutputModule(channel), output_address::kDelayTime, ms);
    return true;
}

double DelayTimeOf(const Session& session, int channel) {
    return session.shadows.Get(OutputModule(channel), output_address::kDelayTime);
}

void WriteDelaySwitch(Session& session, int channel, bool on) {
    if (IsOutputChannel(channel))
        SetParameter(session, OutputModule(channel), output_address::kDelaySwitch, on ? 0 : 1);
}

bool DelayOn(const Session& session, int channel) {
    return session.shadows.Get(OutputModule(channel), output_address::kDelaySwitch) == 0;
}

// 1.3958 ms becomes 13.958, is cut to 13 and then raised to the minimum of 14.
int DelaySliderPosition(double ms) {
    return std::clamp(int(ms * 10), kDelaySliderMin, kDelaySliderMax);
}

}  // namespace dsptune
