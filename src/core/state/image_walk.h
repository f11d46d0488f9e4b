#pragma once
// Walking the DSP records of a parameter image: [module, address, count, count big-endian words],
// back to back from offset 1422.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/state/device_state.h"

namespace dsptune {

struct DspRecordRef {
    size_t offset;  // image offset of the record header
    uint8_t module;
    uint8_t address;
    uint8_t count;  // words

    size_t wordOffset() const { return offset + 3; }
    size_t end() const { return wordOffset() + 4 * size_t(count); }
};

// The records in image order. The walk stops before a record that would run past the image, so
// every record returned lies wholly inside it.
std::vector<DspRecordRef> WalkDspRecords(const Image& image);

// Where the walk stops: kImageSize when the records fill the image exactly, otherwise the offset of
// the first record (or the bytes left over) that does not fit.
size_t DspRecordsEnd(const Image& image);

// The first record of (module, address), or nullptr.
const DspRecordRef* FindDspRecord(std::span<const DspRecordRef> records, uint8_t module, uint8_t address);

}  // namespace dsptune
