/*
 * Splits the variable-length DSP records of an image into references that hold offsets, not copies
 * of the words.
 */
#include "core/state/image_walk.h"

namespace dsptune {

std::vector<DspRecordRef> WalkDspRecords(const Image& image) {
    std::vector<DspRecordRef> records;
    size_t offset = kDspRecordsOffset;
    while (offset + 3 <= image.size()) {
        const DspRecordRef record{offset, image[offset], image[offset + 1], image[offset + 2]};
        // A record at 1422 with count 2 ends at 1422 + 3 + 8 = 1433. Even count 0 advances by the
        // 3-byte header, so the loop ends.
        if (record.end() > image.size()) break;
        records.push_back(record);
        offset = record.end();
    }
    return records;
}

size_t DspRecordsEnd(const Image& image) {
    const std::vector<DspRecordRef> records = WalkDspRecords(image);
    return records.empty() ? kDspRecordsOffset : records.back().end();
}

// The pointer refers into the caller's records and is valid only as long as they are.
const DspRecordRef* FindDspRecord(std::span<const DspRecordRef> records, uint8_t module, uint8_t address) {
    for (const DspRecordRef& record : records)
        if (record.module == module && record.address == address) return &record;
    return nullptr;
}

}  // namespace dsptune
