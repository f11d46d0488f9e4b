#pragma once
// Committing bands to the processor. send_band is the one way any editor commits a band: the biquad
// goes out with opcode 9, the band record into the session's EQ block and out with opcode 0x85.
namespace dsptune {

class Session;

// Frequency in whole hertz (callers truncate toward zero). A set outside 0..15 or a band outside the
// set's slots is traced and nothing is sent or stored. Returns whether the band was committed; the EQ
// block is updated even when no device is connected.
bool send_band(Session& session, int set, int band, int code, int freqHz, double gainDb, double q);

// Every band of the set's reset frequency table as a flat PEQ (gain 0 dB, Q 1.41); a channel EQ resets
// all 13 bands, so its composite band becomes four flat PEQs.
void reset_eq(Session& session, int set);

// Subwoofer reset of a channel EQ (sets 7..14): bands 0..8 flat PEQs, bands 9..12 the Butterworth
// 24 dB/oct low-pass at 100 Hz (codes 18, 20, 1, 1). The split filters (slots 13, 14) are not touched.
void reset_eq_sub(Session& session, int channelSet);

// Sends bands 0..bands-1 of the set again, unchanged from the EQ block.
void resend_eq(Session& session, int set);

// "Copy EQ" / "Paste EQ": copies the source's first records over the destination's inside the EQ block
// (13 between two channel EQs, composite band included; otherwise the smaller of the two copy counts),
// then resends the destination. False, with nothing copied, for a set outside 0..15.
bool copy_eq(Session& session, int source, int destination);

}  // namespace dsptune
