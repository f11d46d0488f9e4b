#pragma once
// Finds the frames [0x55, L, channel, payload, checksum] and the heartbeats "$HB$" in a TCP byte stream,
// for both ends of the link. Bytes that start neither are skipped. A candidate frame whose length, channel
// byte or checksum is wrong is reported as bad and only its start byte is dropped: the search resumes
// at the next byte, so a stray 0x55 cannot swallow the good frames behind it. The buffer never holds
// more than one frame's worth of unfinished bytes plus the latest receive.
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

class FrameScanner {
  public:
    // Returns false to stop scanning; the unscanned bytes stay buffered.
    using Handler = std::function<bool(const ScannedItem&)>;

    // Appends received bytes and hands every complete item to handle, in stream order.
    void Feed(std::span<const uint8_t> bytes, const Handler& handle);

  private:
    // The first position from pos on that may begin a frame or a heartbeat (the end if none).
    size_t NextCandidate(size_t pos) const;

    Bytes buffer_;
};

}  // namespace dsptune
