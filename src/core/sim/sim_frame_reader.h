#pragma once
// Splits the byte stream a TCP client sends into its frames [0x55, L, channel, payload, checksum].
// Bytes outside a frame (the client's "$HB$" echoes, noise) are skipped up to the next start byte; a
// frame with a wrong checksum or an unknown channel byte is dropped and the search resumes right
// after its start byte, so a stray 0x55 cannot swallow the good frames behind it.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/link/codec.h"

namespace dsptune {

class SimFrameReader {
  public:
    // Appends received bytes and returns the TCP payloads (channel byte first) of every complete
    // frame, in order.
    std::vector<Bytes> Feed(std::span<const uint8_t> bytes);

    // Frames dropped so far (checksum or channel byte wrong).
    size_t dropped() const { return dropped_; }

  private:
    Bytes buffer_;
    size_t dropped_ = 0;
};

}  // namespace dsptune
