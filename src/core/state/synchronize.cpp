#include "core/state/synchronize.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "core/link/link_state.h"
#include "core/link/opcodes.h"
#include "core/link/senders.h"
#include "core/link/trace.h"
#include "core/state/decode_image.h"
#include "core/state/device_state.h"

namespace dsptune {
namespace {

using namespace std::chrono_literals;

constexpr size_t kImageChunk = kMaxBlockData;                                  // 56 bytes per request
constexpr size_t kImageChunks = (kImageSize + kImageChunk - 1) / kImageChunk;  // 63

// Worker threads of the synchronisation procedures. Finished workers are joined when the next one
// starts; the owner joins the rest before it goes away.
class WorkerRegistry {
  public:
    void Start(void (*body)()) {
        auto done = std::make_shared<std::atomic<bool>>(false);
        std::vector<std::thread> finished;
        {
            std::lock_guard guard(lock_);
            auto running = std::partition(workers_.begin(), workers_.end(),
                                          [](const Worker& worker) { return !*worker.done; });
            for (auto it = running; it != workers_.end(); ++it) finished.push_back(std::move(it->thread));
            workers_.erase(running, workers_.end());
            workers_.push_back({std::thread([body, done] {
                                    body();
                                    *done = true;
                                }),
                                done});
        }
        for (std::thread& thread : finished) thread.join();
    }

    // Joins until no worker is left, including workers started while joining.
    void JoinAll() {
        for (;;) {
            std::vector<Worker> taken;
            {
                std::lock_guard guard(lock_);
                taken.swap(workers_);
            }
            if (taken.empty()) return;
            for (Worker& worker : taken) worker.thread.join();
        }
    }

  private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::mutex lock_;
    std::vector<Worker> workers_;
};

WorkerRegistry& Workers() {
    static WorkerRegistry registry;
    return registry;
}

// Model name, protocol version, MCU and DSP version texts. False once the link is gone.
bool ReadIdentity() {
    SendBytes({op::kModelName, -1});
    SendBytes({op::kProtocolVersion, -1});
    if (!Link().connected) return false;
    SendBytes({op::kMcuVersion, -1});
    SendBytes({op::kDspVersion, -1});
    return Link().connected;
}

// Start and end of both workers: no status poll and a blank status report while they run.
void PausePolling() {
    Device().status.Clear();
    Link().pollAllowed = false;
    std::this_thread::sleep_for(100ms);
}

void ResumePolling() {
    Device().status.Clear();
    Link().pollAllowed = true;
}

size_t ChunkLength(size_t index) {
    return std::min(kImageChunk, kImageSize - index * kImageChunk);
}

}  // namespace

int SynchronizeData() {
    LinkState& link = Link();
    link.sessionReady = false;
    if (!ReadIdentity()) return 0;
    // The reply to 127 is in place: every send above waited for the previous reply.
    if (!ProtocolVersionMatches() && (!ReadIdentity() || !ProtocolVersionMatches())) return 0;
    SendBytes({op::kGetSlot, -1});
    if (!link.connected) return 0;
    ReadImage();
    SendBytes({op::kReadMachine, -1});
    if (!link.connected) return 0;
    DecodeImage();
    if (!link.connected) return 0;
    SendBytes({op::kReadRemote, -1});
    link.parametersModified = false;
    link.sessionReady = true;
    std::this_thread::sleep_for(50ms);
    return 1;
}

void ReadImage() {
    for (size_t i = 0; i < kImageChunks; ++i) {
        const size_t address = i * kImageChunk;
        SendBytes({op::kImageRead, int(address >> 8), int(address & 0xFF), int(ChunkLength(i)), -1});
    }
}

void WriteImage() {
    const Image& image = Device().image;
    for (size_t i = 0; i < kImageChunks; ++i) {
        const size_t address = i * kImageChunk;
        WriteBlock(op::kImageWrite, uint8_t(address >> 8), uint8_t(address), uint8_t(ChunkLength(i)),
                   &image[address]);
    }
    SendBytes({op::kImageStore, -1});
}

void DelayReadSynchronizeDataThreadProc() {
    PausePolling();
    SynchronizeData();
    PostLinkEvent(kMsgSyncDone, 0, 0);
    ResumePolling();
    Trace("End thread: Delay Read SynchronizeData\n");
}

void SynchronizeWriteThreadProc() {
    LinkState& link = Link();
    PausePolling();
    link.sessionReady = false;
    WriteImage();
    link.sessionReady = true;
    std::this_thread::sleep_for(50ms);
    link.parametersModified = false;
    PostLinkEvent(kMsgSyncDone, 1, 0);
    ResumePolling();
    Trace("End thread: SynchronizeWriteThreadProc\n");
}

void StartDelayReadSynchronizeData() {
    Workers().Start(DelayReadSynchronizeDataThreadProc);
}
void StartSynchronizeWrite() {
    Workers().Start(SynchronizeWriteThreadProc);
}
void JoinSynchronizationWorkers() {
    Workers().JoinAll();
}

int PendingSlotFromFileName(std::string_view path) {
    const size_t folderEnd = path.find_last_of("/\\");
    std::string_view name = folderEnd == std::string_view::npos ? path : path.substr(folderEnd + 1);
    name = name.substr(0, name.rfind('.'));
    if (name.size() < 2 || (name[0] != 'm' && name[0] != 'M') || name[1] < '1' || name[1] > '4') return -1;
    return name[1] - '1';
}

int StoreIntoPendingSlot(int pendingSlot) {
    if (pendingSlot < 0 || pendingSlot > 3) return 0;
    LinkState& link = Link();
    link.currentModeSlot = pendingSlot;
    SendBytes({op::kSelectSlot, pendingSlot, -1});
    std::this_thread::sleep_for(20ms);
    SendBytes({op::kStoreSlot, link.currentModeSlot.load(), -1});
    return 1;
}

bool ProtocolVersionMatches() {
    return Device().identity.protocolVersion() == kSupportedProtocol;
}

std::string VersionMismatchText() {
    const IdentityRecord& identity = Device().identity;
    char text[96];
    std::snprintf(text, sizeof text, "E:%s_%02x 通信版本不匹配!", identity.modelName().c_str(),
                  unsigned(identity.protocolVersion()));
    return text;
}

}  // namespace dsptune
