#pragma once
// The parameter image as a full read receives it: the opcode-48 replies land in a staging copy, and
// each 56-byte chunk counts as read only when one reply brought all of its bytes at the chunk's own
// address after the chunk was asked for. Replies that are short, name another address, repeat a
// chunk already read or answer nothing asked for are dropped, so the image itself changes only when a
// read completes. Written by the dispatcher on the reader thread, driven by the full read's worker.
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

#include "core/link/codec.h"

namespace dsptune {

inline constexpr size_t kImageSize = 3518;                // the parameter image
inline constexpr size_t kImageChunkSize = kMaxBlockData;  // 56
inline constexpr size_t kImageChunkCount = (kImageSize + kImageChunkSize - 1) / kImageChunkSize;  // 63

// Image address of chunk index (56 * index) and its length (56, 46 for the last).
size_t ImageChunkAddress(size_t index);
size_t ImageChunkLength(size_t index);

class ImageReadTracker {
  public:
    // Starts a read: nothing asked for, nothing received.
    void Begin();
    // The read asks for chunk index.
    void Request(size_t index);
    // One opcode-48 reply. Returns false when no read is running (the caller stores it as before).
    bool Offer(size_t address, std::span<const uint8_t> data);
    // Waits until every chunk asked for has arrived, or timeout has passed; true when none is missing.
    bool AwaitRequested(std::chrono::milliseconds timeout);
    // Indices of the chunks not read yet, in order.
    std::vector<size_t> Missing() const;
    // Copies the staged chunks into image once every chunk arrived; false (image untouched) otherwise.
    bool CommitTo(std::span<uint8_t, kImageSize> image) const;
    // Ends the read: later replies go to the caller of Offer again.
    void End();

  private:
    bool AllRequestedArrived() const;  // lock held

    mutable std::mutex lock_;
    std::condition_variable arrived_;
    bool running_ = false;
    std::array<bool, kImageChunkCount> requested_{};
    std::array<bool, kImageChunkCount> received_{};
    std::array<uint8_t, kImageSize> staged_{};
};

}  // namespace dsptune
