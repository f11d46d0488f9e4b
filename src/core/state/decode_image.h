#pragma once
// Refreshes every working copy from the parameter image: the EQ block, room geometry, compressor
// settings, music level control, microphone bass level, delay modes, the music pitch display value,
// shadow values and the microphone frequency-shift values. Runs after a full read, a mode-file load and at
// start-up.
#include <array>

#include "core/dsp/compressor_record.h"
#include "core/dsp/room_model.h"

namespace dsptune {

class Session;

// Working values that the pages keep outside the parameter table.
struct WorkingValues {
    std::array<CompressorSettings, 9> compressors{};  // output channels 1..8, then the record output
    CompressorSettings musicLevel{};                  // module 4 address 14
    float micBassLevel = 0;                           // dB, EQ block 1410..1413
    float previousMicBassLevel = 0;                   // last level written by the Features dialog
    std::array<bool, 8> wholeChannelDelay{};          // delay mode per output channel
    RoomGeometry room{};
    std::array<double, 2> micShiftFrequency{};  // microphone A, B (module 1 addresses 38, 65)
};

void DecodeImage(Session& session);

}  // namespace dsptune
