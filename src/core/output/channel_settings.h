#pragma once
// The single-value settings of an output channel (0..7) and of the record output (kRecordOutput), each
// stored as its shadow and image word and sent at once with SetParameter. A channel for which the
// setting does not exist is ignored. None of these spreads to linked channels by itself: the caller
// loops over LinkedChannels where an edit spreads (mix levels, EQ bypass).
#include "core/output/output_channel.h"

namespace dsptune {

class Session;

inline constexpr int kMixLevelMax = 100;         // percent
inline constexpr int kPlacementVolumeMax = 500;  // percent

// Role 0..7 of channel 0..7 (address 16).
void WriteRole(Session& session, int channel, int role);
// Mute gain of channel 0..7 (address 26): 0 when muted, 100 when sounding.
void WriteMute(Session& session, int channel, bool muted);
// Polarity of channel 0..7 (address 25): -100 inverted, +100 normal.
void WritePolarity(Session& session, int channel, bool inverted);
// Direct, reverb, echo or music level in percent 0..100 of a channel or the record output (its sends).
void WriteMixLevel(Session& session, int channel, MixLevel level, int percent);
// EQ bypass of a channel or the record output: 1 bypassed, 0 not.
void WriteEqBypass(Session& session, int channel, bool bypassed);
// Placement volume of channel 0..7 in percent 0..500 (address 24).
void WritePlacementVolume(Session& session, int channel, int percent);
// The record level in percent 0..100 (module 13 address 12).
void WriteRecordLevel(Session& session, int percent);

// The values the page shows: the shadows read back.
bool ChannelMuted(const Session& session, int channel);     // mute gain 0
bool ChannelInverted(const Session& session, int channel);  // polarity negative
bool EqBypassed(const Session& session, int channel);       // bypass value non-zero
int MixLevelOf(const Session& session, int channel, MixLevel level);

}  // namespace dsptune
