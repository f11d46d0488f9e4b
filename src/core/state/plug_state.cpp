#include "core/state/plug_state.h"

#include <algorithm>

namespace dsptune {

void NodeTable::Clear() {
    for (int n = 0; n < kNodeCount; ++n) presence_[size_t(n)] = 0;
}

bool NodeTable::present(int node) const {
    return presence(node) != 0;
}

void NodeTable::SetPresent(int node, bool present) {
    if (IsNode(node)) presence_[size_t(node)] = present ? uint8_t(node) : 0;
}

uint8_t NodeTable::presence(int node) const {
    return IsNode(node) ? presence_[size_t(node)].load() : 0;
}

uint8_t NodeTable::lastValue(int node) const {
    return IsNode(node) ? lastValue_[size_t(node)].load() : 0;
}

void NodeTable::SetLastValue(int node, uint8_t value) {
    if (IsNode(node)) lastValue_[size_t(node)] = value;
}

std::vector<int> NodeTable::Plugs() const {
    std::vector<int> plugs;
    for (int n = kFirstPlugNode; n <= kLastPlugNode; ++n) {
        const uint8_t p = presence(n);
        if (p != 0 && p != 1) plugs.push_back(n);
    }
    return plugs;
}

PlugRecordBytes PlugMemoryMirror::Record(int node) const {
    PlugRecordBytes record{};
    if (!IsNode(node)) return record;
    std::lock_guard guard(lock_);
    std::copy_n(bytes_.begin() + PlugRecordAddress(node), kPlugRecordSize, record.begin());
    return record;
}

void PlugMemoryMirror::SetRecord(int node, const PlugRecordBytes& record) {
    if (!IsNode(node)) return;
    std::lock_guard guard(lock_);
    std::copy(record.begin(), record.end(), bytes_.begin() + PlugRecordAddress(node));
}

SceneBytes PlugMemoryMirror::Scene(size_t scene) const {
    SceneBytes bytes{};
    if (scene >= kSceneCount) return bytes;
    std::lock_guard guard(lock_);
    std::copy_n(bytes_.begin() + SceneAddress(scene), kSceneSize, bytes.begin());
    return bytes;
}

void PlugMemoryMirror::SetScene(size_t scene, const SceneBytes& bytes) {
    if (scene >= kSceneCount) return;
    std::lock_guard guard(lock_);
    std::copy(bytes.begin(), bytes.end(), bytes_.begin() + SceneAddress(scene));
}

std::array<uint8_t, kPlugMemorySize> PlugMemoryMirror::Snapshot() const {
    std::lock_guard guard(lock_);
    return bytes_;
}

void PlugMemoryMirror::Clear() {
    std::lock_guard guard(lock_);
    bytes_.fill(0);
}

bool PlugMemoryMirror::StoreReply(size_t address, std::span<const uint8_t> data) {
    if (address >= kPlugMemorySize) return false;
    const bool record = address < kScenesAddress;
    const size_t unit = record ? kPlugRecordSize : kSceneSize;
    const size_t areaStart = record ? 0 : kScenesAddress;
    const size_t areaEnd = record ? kScenesAddress : kPlugMemorySize;
    const size_t start = areaStart + (address - areaStart) / unit * unit;
    const size_t count = std::min(data.size(), areaEnd - start);
    std::lock_guard guard(lock_);
    std::copy_n(data.begin(), count, bytes_.begin() + start);
    return true;
}

PlugRecordBytes PlugState::addTemplate() const {
    std::lock_guard guard(templateLock_);
    return addTemplate_;
}

void PlugState::SetAddTemplate(const PlugRecordBytes& record) {
    std::lock_guard guard(templateLock_);
    addTemplate_ = record;
}

}  // namespace dsptune
