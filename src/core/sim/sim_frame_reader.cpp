#include "core/sim/sim_frame_reader.h"

#include <algorithm>

namespace dsptune {
namespace {

bool KnownChannel(uint8_t channel) {
    return channel == kChannelDevice || channel == kChannelPlug;
}

}  // namespace

std::vector<Bytes> SimFrameReader::Feed(std::span<const uint8_t> bytes) {
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    std::vector<Bytes> payloads;
    size_t pos = 0;
    while (true) {
        pos = size_t(std::find(buffer_.begin() + pos, buffer_.end(), kFrameStart) - buffer_.begin());
        if (buffer_.size() - pos < 3) break;  // start, length and channel decide whether to wait
        const size_t length = buffer_[pos + 1];
        if (length < 2 || !KnownChannel(buffer_[pos + 2])) {
            ++dropped_;
            ++pos;
            continue;
        }
        if (buffer_.size() - pos < length + 2) break;
        const std::span<const uint8_t> lengthAndPayload(&buffer_[pos + 1], length);
        if (FrameChecksum(lengthAndPayload) != buffer_[pos + 1 + length]) {
            ++dropped_;
            ++pos;
            continue;
        }
        payloads.emplace_back(buffer_.begin() + pos + 2, buffer_.begin() + pos + 1 + length);
        pos += length + 2;
    }
    buffer_.erase(buffer_.begin(), buffer_.begin() + pos);
    return payloads;
}

}  // namespace dsptune
