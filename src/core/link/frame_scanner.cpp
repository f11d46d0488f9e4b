#include "core/link/frame_scanner.h"

#include <algorithm>
#include <string_view>

namespace dsptune {
namespace {

constexpr std::string_view kHeartbeatText = kHeartbeat;
constexpr size_t kMinFrameLength = 2;  // L is the TCP payload length + 1; a frame carries its channel byte

bool KnownChannel(uint8_t channel) {
    return channel == kChannelDevice || channel == kChannelPlug;
}

}  // namespace

size_t FrameScanner::NextCandidate(size_t pos) const {
    for (; pos < buffer_.size(); ++pos) {
        if (buffer_[pos] == kFrameStart) return pos;
        // A heartbeat, or the beginning of one that the next receive completes.
        const size_t n = std::min(kHeartbeatText.size(), buffer_.size() - pos);
        if (std::equal(kHeartbeatText.begin(), kHeartbeatText.begin() + n, buffer_.begin() + pos)) return pos;
    }
    return pos;
}

void FrameScanner::Feed(std::span<const uint8_t> bytes, const Handler& handle) {
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    Scan(handle);
}

void FrameScanner::Resync(const Handler& handle) {
    while (!buffer_.empty()) {
        const bool frameStart = buffer_[0] == kFrameStart;
        buffer_.erase(buffer_.begin());
        if (frameStart && !handle({ScannedItem::Kind::kBadFrame, {}})) return;
        if (!Scan(handle)) return;
    }
}

bool FrameScanner::Scan(const Handler& handle) {
    size_t pos = 0;
    bool scanning = true;
    while (scanning) {
        pos = NextCandidate(pos);
        const size_t left = buffer_.size() - pos;
        if (left == 0) break;
        if (buffer_[pos] != kFrameStart) {
            if (left < kHeartbeatText.size()) break;
            scanning = handle({ScannedItem::Kind::kHeartbeat, {&buffer_[pos], kHeartbeatText.size()}});
            pos += kHeartbeatText.size();
            continue;
        }
        if (left < 3) break;  // start, length and channel decide whether to wait
        const size_t length = buffer_[pos + 1];
        if (length < kMinFrameLength || !KnownChannel(buffer_[pos + 2])) {
            scanning = handle({ScannedItem::Kind::kBadFrame, {}});
            ++pos;
            continue;
        }
        if (left < length + 2) break;
        if (FrameChecksum({&buffer_[pos + 1], length}) != buffer_[pos + 1 + length]) {
            scanning = handle({ScannedItem::Kind::kBadFrame, {}});
            ++pos;
            continue;
        }
        scanning = handle({ScannedItem::Kind::kFrame, {&buffer_[pos + 2], length - 1}});
        pos += length + 2;
    }
    buffer_.erase(buffer_.begin(), buffer_.begin() + std::ptrdiff_t(pos));
    return scanning;
}

}  // namespace dsptune
