#pragma once
// The EQ of an output channel (0..7, EQ set 7 + channel): the reset by role and the crossover band
// (band 9, the master of the linked sections in bands 10..12).
#include "core/dsp/crossover_family.h"
#include "core/dsp/eq_sets.h"

namespace dsptune {

class Session;

inline constexpr int ChannelEqSet(int channel) {
    return kFirstChannelSet + channel;
}

// Bands 0..12 by the channel's role: a SUB channel gets the subwoofer reset (a 100 Hz Butterworth
// 24 dB low-pass in the crossover band), every other role, including one outside 0..7, the flat
// reset. The split filters (bands 13, 14) are not touched.
void ResetChannelEq(Session& session, int channel);

// Gives the crossover band the four codes of a family (0..10, the Type list order), the low-pass or
// the high-pass variant, at freqHz with 0 dB gain; each section keeps its stored Q. All four are
// committed with send_band. Returns false, sending nothing, for a channel or family out of range.
bool WriteCrossover(Session& session, int channel, int family, bool highPass, int freqHz);

// What the crossover band of the channel holds, by the reverse lookup of its four codes.
CrossoverShape ChannelCrossoverOf(const Session& session, int channel);

}  // namespace dsptune
