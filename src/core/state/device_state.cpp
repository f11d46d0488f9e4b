/*
 * Converts the identity record between raw bytes and values, and guards the status report. Text
 * fields are zero-padded and cut to their size. Every status access takes the lock, so a reader
 * never sees a half-stored report.
 */
#include "core/state/device_state.h"

#include <algorithm>
#include <cstring>

namespace dsptune {

uint32_t IdentityRecord::protocolVersion() const {
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

void IdentityRecord::setProtocolVersion(uint32_t version) {
    for (int i = 0; i < 4; ++i) bytes[i] = uint8_t(version >> (8 * i));
}

// A field without a zero byte is returned at its full size.
std::string IdentityRecord::Field(size_t offset, size_t size) const {
    const auto* begin = reinterpret_cast<const char*>(&bytes[offset]);
    return std::string(begin, strnlen(begin, size));
}

void IdentityRecord::SetField(size_t offset, size_t size, const std::string& text) {
    // Clearing first removes the tail of a longer old text and leaves the last byte zero. An
    // 11-byte version field holds exactly "2016-10-03".
    std::fill_n(&bytes[offset], size, 0);
    std::copy_n(text.begin(), std::min(text.size(), size - 1), &bytes[offset]);
}

IdentityRecord IdentityRecord::StartValues() {
    IdentityRecord record;
    record.setProtocolVersion(17);
    record.setModelName("Unknown");
    record.setMcuVersion("2016-10-03");
    record.setDspVersion("2016-11-30");
    return record;
}

StatusReport::Bytes StatusReport::Snapshot() const {
    std::lock_guard guard(lock_);
    return bytes_;
}

uint8_t StatusReport::operator[](size_t index) const {
    std::lock_guard guard(lock_);
    return index < bytes_.size() ? bytes_[index] : 0;
}

// Data shorter than the report leaves the remaining bytes unchanged.
void StatusReport::Store(std::span<const uint8_t> data) {
    std::lock_guard guard(lock_);
    std::copy_n(data.begin(), std::min(data.size(), bytes_.size()), bytes_.begin());
}

void StatusReport::Set(size_t index, uint8_t value) {
    std::lock_guard guard(lock_);
    if (index < bytes_.size()) bytes_[index] = value;
}

void StatusReport::Clear() {
    std::lock_guard guard(lock_);
    bytes_.fill(0);
}

ConverterIds ConverterIds::FromStatus(const StatusReport& status) {
    // One snapshot, so all six ids come from the same report. The values below follow the member
    // order of ConverterIds.
    const StatusReport::Bytes bytes = status.Snapshot();
    return {bytes[16], bytes[22], bytes[20], bytes[19], bytes[18], bytes[17]};
}

}  // namespace dsptune
