#pragma once
// The delay of an output channel (0..7): delay time, switch and mode. In high-frequency mode the
// channel is split by bands 13 (high-pass) and 14 (low-pass) of its EQ set at one of 26 frequency
// pairs and only the high band is delayed; in whole-channel mode both bands are flat PEQs.
namespace dsptune {

class Session;

inline constexpr int kSplitRowCount = 26;  // rows 0..25: 500/1000 Hz .. 3000/3500 Hz
inline constexpr int kSplitHighPassBand = 13;
inline constexpr int kSplitLowPassBand = 14;
inline constexpr double kSplitQ = 0.707;

inline constexpr int SplitLowHz(int row) {
    return 500 + 100 * row;
}
inline constexpr int SplitHighHz(int row) {
    return 1000 + 100 * row;
}

// The row whose low frequency band 13 holds; row 0 when none does.
int CurrentSplitRow(const Session& session, int channel);

// Band 13 := high-pass (code 3) at the row's low frequency and band 14 := low-pass (code 2) at its high
// frequency in high-frequency mode, flat PEQs (code 1) at the same frequencies otherwise; gain 0 dB,
// Q 0.707, each committed with send_band. The mode is the channel's working flag. A row outside 0..25
// or a channel outside 0..7 is ignored.
void WriteSplitFilters(Session& session, int channel, int row);

// Stores the mode flag, writes address 17 as 1.0 and (whole ? 0.0 : 1.0) with WriteDspBlock, then
// WriteSplitFilters with the channel's current split row.
void WriteDelayMode(Session& session, int channel, bool wholeChannel);

// Delay time in milliseconds (address 18, stored as samples at 48 kHz rounded half up). Writes only
// when it differs from the stored delay; returns whether it wrote.
bool WriteDelayTime(Session& session, int channel, double ms);
double DelayTimeOf(const Session& session, int channel);

// Delay switch (address 19): 0 on, 1 off.
void WriteDelaySwitch(Session& session, int channel, bool on);
bool DelayOn(const Session& session, int channel);

// The delay slider works in tenths of a millisecond, 14..1000 (1.4..100.0 ms): the position of a
// stored delay is delay x 10 truncated and clamped (1.3958 ms shows as 14).
inline constexpr int kDelaySliderMin = 14, kDelaySliderMax = 1000;
int DelaySliderPosition(double ms);

}  // namespace dsptune
