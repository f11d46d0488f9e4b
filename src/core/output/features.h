#pragma once
// The writes of the Features dialog: microphone exciter, microphone and music bass enhancement,
// automatic sub decay and the automatic music input level control (a compressor record on the music
// input, its settings kept in working.musicLevel).
#include "core/dsp/compressor_record.h"

namespace dsptune {

class Session;

// The microphone bass level b in dB (0 or below): stored as working.micBassLevel and in EQ block
// 1410..1413 (sent with opcode 133); then, with write coalescing off, the module 1 gain words 1/c and c
// (c = 10^(b/20)) and the level pair record of both microphone channels. Rising above the previously
// written level: 68, 71, 69, 41, 44, 42; otherwise 71, 69, 68, 44, 42, 41. Remembers b as
// working.previousMicBassLevel.
void WriteMicBassLevel(Session& session, float levelDb);
// Both microphone bass switches (module 1 addresses 43 and 70): 0 on, 1 off.
void WriteMicBassSwitch(Session& session, bool on);

// Stores the settings as working.musicLevel and writes their compressor record to module 4 address 14.
void WriteMusicLevelControl(Session& session, const CompressorSettings& settings);
// The level control's working settings with one replaced by a slider position (threshold dB, ratio
// in tenths, attack and release ms), then WriteMusicLevelControl; the times go in whole milliseconds.
enum class MusicLevelSetting { kThreshold, kRatio, kAttack, kRelease };
void WriteMusicLevelSetting(Session& session, MusicLevelSetting setting, int position);
// Module 4 address 15: 0 on, 1 off.
void WriteMusicLevelSwitch(Session& session, bool on);

// The music bass enhancement: band 10 of the music EQ set as a low-pass (code 2) at freqHz, 0 dB,
// Q 0.707; its delay in ms (module 4 address 39) and level in percent 0..300 (address 40).
void WriteMusicBassFilter(Session& session, int freqHz);
// The frequency of that band as the EQ block holds it.
float MusicBassFrequency(const Session& session);
void WriteMusicBassDelay(Session& session, double ms);
void WriteMusicBassLevel(Session& session, int percent);

// Automatic sub decay: on (module 1 address 12, 1 = on) and the sub proportion while a microphone is
// active in percent (address 13).
void WriteAutoSubDecay(Session& session, bool on);
void WriteAutoSubProportion(Session& session, int percent);

// The microphone exciter (module 14).
enum class ExciterBand { kLow, kMid, kHigh };
void WriteExciterFrequency(Session& session, ExciterBand band, float hz);  // addresses 0, 2, 4
void WriteExciterGain(Session& session, ExciterBand band, float db);       // addresses 1, 3, 5
enum class ExciterMix { kHarmonicGain, kHarmonicOrder, kHarmonicMix, kTotalLevel };
void WriteExciterMix(Session& session, ExciterMix mix, int percent);  // addresses 6..9
void WriteExciterEq(Session& session, bool on);                       // address 10, 1 = on
void WriteExciter(Session& session, bool on);                         // address 11, 1 = on

}  // namespace dsptune
