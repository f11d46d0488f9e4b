/*
 * Gathers the frames a FrameScanner finds in a byte stream into a list of payloads, with one
 * handler serving both feeding and resynchronising.
 */
#include "core/sim/sim_frame_reader.h"

namespace dsptune {

FrameScanner::Handler SimFrameReader::Collect(std::vector<Bytes>& payloads) {
    // The handler refers to payloads and to this reader, so it must not be called once either is
    // gone.
    return [this, &payloads](const ScannedItem& item) {
        if (item.kind == ScannedItem::Kind::kFrame)
            payloads.emplace_back(item.bytes.begin(), item.bytes.end());
        if (item.kind == ScannedItem::Kind::kBadFrame) ++dropped_;
        return true;
    };
}

std::vector<Bytes> SimFrameReader::Feed(std::span<const uint8_t> bytes) {
    std::vector<Bytes> payloads;
    scanner_.Feed(bytes, Collect(payloads));
    return payloads;
}

std::vector<Bytes> SimFrameReader::Resync() {
    std::vector<Bytes> payloads;
    scanner_.Resync(Collect(payloads));
    return payloads;
}

}  // namespace dsptune
