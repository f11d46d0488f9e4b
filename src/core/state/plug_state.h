#pragma once
// What the PC knows of the plug controller behind the processor: the node table, the mirror of the
// plug memory (one 28-byte record per node, six 56-byte scenes), the add template, add mode and the
// two flags the plug workers poll. The link's reader writes the table, the mirror and the flags;
// workers and the UI read them, so the table and the flags are atomics and the mirror has a lock.
#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

namespace dsptune {

inline constexpr int kNodeCount = 233;  // node ids 0..232
inline constexpr int kControllerNode = 1;
inline constexpr int kFirstPlugNode = 2;
inline constexpr int kLastPlugNode = 232;

inline constexpr size_t kPlugRecordSize = 28;
inline constexpr size_t kSceneCount = 6;
inline constexpr size_t kSceneSize = 56;
inline constexpr size_t kSceneCommandCount = 28;
inline constexpr size_t kScenesAddress = kNodeCount * kPlugRecordSize;                // 6524
inline constexpr size_t kPlugMemorySize = kScenesAddress + kSceneCount * kSceneSize;  // 6860

using PlugRecordBytes = std::array<uint8_t, kPlugRecordSize>;
using SceneBytes = std::array<uint8_t, kSceneSize>;

// Scene s's address in the plug memory; node n's record is at n * 28.
constexpr size_t SceneAddress(size_t scene) {
    return kScenesAddress + kSceneSize * scene;
}
constexpr size_t PlugRecordAddress(int node) {
    return size_t(node) * kPlugRecordSize;
}
constexpr bool IsNode(int node) {
    return node >= 0 && node < kNodeCount;
}

// Per node id: presence (the id itself while the controller reports the node, 0 when absent) and the
// last value set on the node by the PC or reported by it.
class NodeTable {
  public:
    void Clear();
    bool present(int node) const;
    void SetPresent(int node, bool present);
    uint8_t presence(int node) const;
    uint8_t lastValue(int node) const;
    void SetLastValue(int node, uint8_t value);
    // The plugs: present nodes 2..232 whose presence byte is neither 0 nor 1, ascending.
    std::vector<int> Plugs() const;

  private:
    std::array<std::atomic<uint8_t>, kNodeCount> presence_{};
    std::array<std::atomic<uint8_t>, kNodeCount> lastValue_{};
};

// The PC's copy of the plug memory: records at n * 28 (0..6523), scenes at 6524 + 56 * s.
class PlugMemoryMirror {
  public:
    PlugRecordBytes Record(int node) const;  // zeros for a node id outside 0..232
    void SetRecord(int node, const PlugRecordBytes& record);
    SceneBytes Scene(size_t scene) const;  // zeros for a scene outside 0..5
    void SetScene(size_t scene, const SceneBytes& bytes);
    std::array<uint8_t, kPlugMemorySize> Snapshot() const;
    void Clear();

    // A read reply (opcode 20) for address: the data lands at the start of the record or scene that
    // holds the address and never runs past that area (records or scenes). False, storing nothing, for
    // an address above 6859.
    bool StoreReply(size_t address, std::span<const uint8_t> data);

  private:
    mutable std::mutex lock_;
    std::array<uint8_t, kPlugMemorySize> bytes_{};
};

// How long the plug procedures wait. The defaults are the processor's; tests may shorten them.
struct PlugWaits {
    std::chrono::milliseconds nodeListPoll{30};
    int nodeListPolls = 200;  // 6 s
    std::chrono::milliseconds completionPoll{10};
    int completionPolls = 600;               // 6 s
    std::chrono::milliseconds ackPause{20};  // after acknowledging an inbound frame
};

struct PlugState {
    NodeTable nodes;
    PlugMemoryMirror memory;

    // Cleared by the thread that sends a request, set by the reader when its answer arrives.
    std::atomic<int> completion{0};
    std::atomic<int> nodeListArrived{0};

    // Set while a plug is being added (the exclusion that starts it is followed by an inclusion).
    std::atomic<bool> addMode{false};
    // Set by a synchronisation that found the controller; never cleared on disconnection.
    std::atomic<bool> synchronised{false};

    PlugRecordBytes addTemplate() const;
    void SetAddTemplate(const PlugRecordBytes& record);

    PlugWaits waits;

  private:
    mutable std::mutex templateLock_;
    PlugRecordBytes addTemplate_{};
};

}  // namespace dsptune
