/*
 * Gathers the replies of a full read in a staging buffer, with one mutex guarding all flags and
 * bytes. A read runs Begin, Request for the chunks wanted, then AwaitRequested, while Offer fills
 * in chunks and wakes the waiter. Chunks listed by Missing can be waited for again, and CommitTo
 * hands the bytes over once none is left.
 */
#include "core/state/image_read_tracker.h"

#include <algorithm>

namespace dsptune {

size_t ImageChunkAddress(size_t index) {
    return index * kImageChunkSize;
}

size_t ImageChunkLength(size_t index) {
    return std::min(kImageChunkSize, kImageSize - ImageChunkAddress(index));
}

void ImageReadTracker::Begin() {
    std::lock_guard guard(lock_);
    running_ = true;
    // staged_ keeps its old bytes; they cannot be committed, since CommitTo needs every received_
    // flag set anew.
    requested_.fill(false);
    received_.fill(false);
}

void ImageReadTracker::Request(size_t index) {
    std::lock_guard guard(lock_);
    if (index < kImageChunkCount) requested_[index] = true;
}

bool ImageReadTracker::Offer(size_t address, std::span<const uint8_t> data) {
    {
        std::lock_guard guard(lock_);
        if (!running_) return false;
        // True tells the caller the reply is dealt with, even when it is dropped, so it must not
        // be stored elsewhere.
        if (address % kImageChunkSize != 0) return true;
        const size_t index = address / kImageChunkSize;
        // The index test also bounds the copy: address 3528 gives index 63, one past the last
        // chunk.
        if (index >= kImageChunkCount || !requested_[index] || received_[index]) return true;
        const size_t length = ImageChunkLength(index);
        if (data.size() < length) return true;
        std::copy_n(data.begin(), length, staged_.begin() + address);
        received_[index] = true;
    }
    arrived_.notify_all();
    return true;
}

bool ImageReadTracker::AllRequestedArrived() const {
    for (size_t i = 0; i < kImageChunkCount; ++i)
        if (requested_[i] && !received_[i]) return false;
    return true;
}

bool ImageReadTracker::AwaitRequested(std::chrono::milliseconds timeout) {
    std::unique_lock guard(lock_);
    // The predicate runs with lock_ held, and with nothing requested it is true at once.
    return arrived_.wait_for(guard, timeout, [this] { return AllRequestedArrived(); });
}

std::vector<size_t> ImageReadTracker::Missing() const {
    std::lock_guard guard(lock_);
    std::vector<size_t> missing;
    for (size_t i = 0; i < kImageChunkCount; ++i)
        if (!received_[i]) missing.push_back(i);
    return missing;
}

bool ImageReadTracker::CommitTo(std::span<uint8_t, kImageSize> image) const {
    std::lock_guard guard(lock_);
    if (!std::all_of(received_.begin(), received_.end(), [](bool got) { return got; })) return false;
    std::copy(staged_.begin(), staged_.end(), image.begin());
    return true;
}

void ImageReadTracker::End() {
    std::lock_guard guard(lock_);
    running_ = false;
}

}  // namespace dsptune
