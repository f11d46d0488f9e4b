#pragma once
// Comparing two output channels (0..7) and making one like the other: what linking a pair of channels
// needs when their settings differ.
#include <span>
#include <vector>

namespace dsptune {

class Session;

// True when both channels have equal direct, reverb, echo and music levels, EQ bypass, delay switch,
// delay mode, split frequency pair (bands 13 and 14), delay time, compressor settings and switch, and
// equal band records (gain, frequency, Q, code) in bands 0..12. Role, mute, polarity, placement volume
// and room level are not compared.
bool SameChannels(const Session& session, int a, int b);

// Writes to the destination each setting SameChannels compares whose value differs from the source's,
// in this order: the four mix levels (addresses 20..23), EQ bypass (15), delay switch (19), each with
// SetParameter; the split pair with WriteSplitFilters at the source's split row; the delay mode with
// WriteDelayMode; the delay time (18); the four compressor settings with WriteCompressor when any of
// them differs; the compressor switch (28); then every differing band 0..12 with send_band. Does
// nothing for a channel outside 0..7 or when source and destination are the same.
void CopyChannel(Session& session, int source, int destination);

// The channels after the first that differ from it (SameChannels), in the given order.
std::vector<int> ChannelsUnlikeFirst(const Session& session, std::span<const int> channels);

}  // namespace dsptune
