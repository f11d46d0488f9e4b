#pragma once
// Splits the byte stream a TCP client sends into its frames [0x55, L, channel, payload, checksum].
// The client's "$HB$" echoes and noise between frames are skipped; a frame with a wrong length,
// checksum or channel byte is dropped and the search resumes right after its start byte, as it does
// after an unfinished frame on a line quiet for kResyncQuiet.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/link/codec.h"
#include "core/link/frame_scanner.h"

namespace dsptune {

class SimFrameReader {
  public:
    // Appends received bytes and returns the TCP payloads (channel byte first) of every complete
    // frame, in order.
    std::vector<Bytes> Feed(std::span<const uint8_t> bytes);

    // True while an unfinished frame waits; Resync gives up on it and returns the frames behind it.
    bool pending() const { return scanner_.pending(); }
    std::vector<Bytes> Resync();

    // Frames dropped so far (length, checksum or channel byte wrong).
    size_t dropped() const { return dropped_; }

  private:
    // Collects the frames' payloads into payloads and counts the dropped ones.
    FrameScanner::Handler Collect(std::vector<Bytes>& payloads);

    FrameScanner scanner_;
    size_t dropped_ = 0;
};

}  // namespace dsptune
