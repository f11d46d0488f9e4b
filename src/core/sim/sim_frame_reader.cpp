#include "core/sim/sim_frame_reader.h"

namespace dsptune {

std::vector<Bytes> SimFrameReader::Feed(std::span<const uint8_t> bytes) {
    std::vector<Bytes> payloads;
    scanner_.Feed(bytes, [&](const ScannedItem& item) {
        if (item.kind == ScannedItem::Kind::kFrame)
            payloads.emplace_back(item.bytes.begin(), item.bytes.end());
        if (item.kind == ScannedItem::Kind::kBadFrame) ++dropped_;
        return true;
    });
    return payloads;
}

}  // namespace dsptune
