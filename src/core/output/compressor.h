#pragma once
// The compressors of the eight output channels and the record output (channel kRecordOutput), and
// the slider positions their controls show. The four settings of each are kept in the session's
// working values (working.compressors); the processor receives only the coefficient record.
#include "core/dsp/compressor_record.h"

namespace dsptune {

class Session;

// Stores the settings as the channel's working values, computes the compressor record and writes it
// with WriteDspBlock (module 5 + channel address 27, the record output module 13 address 10). The
// settings go as given: the controls pass whole milliseconds. Ignored for a channel outside 0..8.
void WriteCompressor(Session& session, int channel, const CompressorSettings& settings);

// The compressor switch (module 5 + channel address 28, the record output address 11): 0 on, 1 off.
// Independent of the settings.
void WriteCompressorSwitch(Session& session, int channel, bool on);
bool CompressorOn(const Session& session, int channel);

// Slider ranges: threshold -60..0 dB, ratio 10..300 (tenths), attack 1..100 ms, release 1..1000 ms.
struct CompressorSliders {
    int threshold = 0;
    int ratio = 10;
    int attack = 1;
    int release = 1;
    bool operator==(const CompressorSliders&) const = default;
};

// What the sliders show for stored settings: threshold, ratio x 10, attack and release, each
// truncated toward zero and clamped into its range (the factory 29.99997:1 shows as 299).
CompressorSliders SlidersForCompressor(const CompressorSettings& settings);
// The settings slider positions stand for: ratio = position / 10, the others the positions.
CompressorSettings CompressorForSliders(const CompressorSliders& sliders);

}  // namespace dsptune
