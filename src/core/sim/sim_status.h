#pragma once
// The processor's 30-byte status report as it changes over time: level meters and the two wireless
// microphones wander, the converter ids stay fixed and byte 7 carries the music pitch.
#include <array>
#include <cstdint>
#include <random>

#include "core/state/device_state.h"

namespace dsptune {

class SimStatus {
  public:
    explicit SimStatus(uint32_t seed);

    // The report of the next poll; pitchPlusFive (0..10) goes into the high four bits of byte 7, the
    // low four bits (decoder format) stay 0, stereo.
    StatusReport::Bytes Next(uint8_t pitchPlusFive);

  private:
    // Moves value by at most step, kept within [low, high].
    uint8_t Wander(uint8_t value, int step, int low, int high);

    std::mt19937 random_;
    StatusReport::Bytes report_{};
};

}  // namespace dsptune
