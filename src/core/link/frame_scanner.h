#pragma once
// Finds the frames [0x55, L, channel, payload, checksum] and the heartbeats "$HB$" in a TCP byte stream,
// for both ends of the link. Bytes that start neither are skipped. A candidate frame whose length, channel
// byte or checksum is wrong is reported as bad and only its start byte is dropped: the search resumes
// at the next byte, so a stray 0x55 cannot swallow the good frames behind it. A stray 0x55 whose length
// runs past the bytes behind it would hold them until that many more arrive; a receiver that hears
// nothing for kResyncQuiet while an item is unfinished calls Resync, which drops that start byte too.
// A frame split by a longer pause is lost like a damaged one; the others pass byte-exact. The buffer
// never holds more than one frame's worth of unfinished bytes plus the latest receive.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "core/link/codec.h"

namespace dsptune {

struct ScannedItem {
    enum class Kind { kFrame, kHeartbeat, kBadFrame };
    Kind kind;
    // kFrame: the TCP payload (channel byte first, L - 1 bytes); kHeartbeat: the four marker bytes;
    // kBadFrame: empty. Valid only during the handler call.
    std::span<const uint8_t> bytes;
};

// A sender writes each frame at once: its bytes do not sit apart this long on a working line.
inline constexpr std::chrono::milliseconds kResyncQuiet{250};

class FrameScanner {
  public:
    // Returns false to stop scanning; the unscanned bytes stay buffered.
    using Handler = std::function<bool(const ScannedItem&)>;

    // Appends received bytes and hands every complete item to handle, in stream order.
    void Feed(std::span<const uint8_t> bytes, const Handler& handle);

    // True while the buffer holds the start of a frame or heartbeat that a receive may complete.
    bool pending() const { return !buffer_.empty(); }

    // For a line quiet since the last receive: the unfinished items are noise. Drops each one's start
    // byte (a frame start as a bad frame) and hands on the items behind it, until nothing is left or
    // handle stops the scan.
    void Resync(const Handler& handle);

  private:
    // Hands on the complete items at the front of the buffer and drops them; false when handle stopped.
    bool Scan(const Handler& handle);

    // The first position from pos on that may begin a frame or a heartbeat (the end if none).
    size_t NextCandidate(size_t pos) const;

    Bytes buffer_;
};

}  // namespace dsptune
