#include "core/state/synchronize.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "core/link/codec.h"
#include "core/link/link_state.h"
#include "core/link/opcodes.h"
#include "core/link/senders.h"
#include "core/link/trace.h"
#include "core/state/decode_image.h"
#include "core/state/device_state.h"

namespace dsptune {
namespace {

using namespace std::chrono_literals;

// Worker threads of the synchronisation procedures. Finished workers are joined when the next one
// starts; the owner joins the rest before it goes away.
class WorkerRegistry {
  public:
    // Starts body on its own thread; with onlyWhenIdle, not while another worker still runs. Returns
    // true when it started.
    bool Start(void (*body)(), bool onlyWhenIdle = false) {
        auto done = std::make_shared<std::atomic<bool>>(false);
        std::vector<std::thread> finished;
        {
            std::lock_guard guard(lock_);
            auto running = std::partition(workers_.begin(), workers_.end(),
                                          [](const Worker& worker) { return !*worker.done; });
            for (auto it = running; it != workers_.end(); ++it) finished.push_back(std::move(it->thread));
            workers_.erase(running, workers_.end());
            if (onlyWhenIdle && !workers_.empty()) return false;
            workers_.push_back({std::thread([body, done] {
                                    body();
                                    *done = true;
                                }),
                                done});
        }
        for (std::thread& thread : finished) thread.join();
        return true;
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

std::mutex lastOutcomeLock;
SyncOutcome lastOutcome;

void RecordOutcome(SyncOutcome outcome) {
    std::lock_guard guard(lastOutcomeLock);
    lastOutcome = std::move(outcome);
}

// Waits for the reply to the request just sent; once it is in, the event is set again so that the next
// waiting send goes out at once, as it would have after waiting for that reply itself.
bool AwaitOwnReply() {
    LinkState& link = Link();
    if (!link.connected || !link.replyEvent.Wait(kReplyWait)) return false;
    link.replyEvent.Set();
    return link.connected;
}

SyncResult Unanswered() {
    return Link().connected ? SyncResult::kNoAnswer : SyncResult::kLinkLost;
}

SyncOutcome LinkLost() {
    return {SyncResult::kLinkLost, {}};
}

// One identity round; each request is answered before the next goes out.
SyncResult ReadIdentity() {
    for (const int opcode : {op::kModelName, op::kProtocolVersion, op::kMcuVersion, op::kDspVersion}) {
        SendBytes({opcode, -1});
        if (!AwaitOwnReply()) return Unanswered();
    }
    return SyncResult::kComplete;
}

// A write request once the previous reply is in, sent once more when its own reply does not come.
bool SendAcknowledged(std::span<const uint8_t> payload) {
    SendPayload(payload, true);
    if (AwaitOwnReply()) return true;
    if (!Link().connected) return false;
    Trace("Write not acknowledged, sending it again\n");
    SendPayload(payload, false);
    return AwaitOwnReply();
}

// The write stopped at request: unanswered, or the link went away on the way.
SyncOutcome WriteBrokeOff(std::string request) {
    return {Link().connected ? SyncResult::kNotAcknowledged : SyncResult::kLinkLost, std::move(request)};
}

std::string Hex16(size_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%04zX", value);
    return text;
}

std::string ChunkAddresses(const std::vector<size_t>& indices) {
    std::string text;
    for (size_t index : indices) text += (text.empty() ? "" : ", ") + Hex16(ImageChunkAddress(index));
    return text;
}

// Asks for chunk index once the previous reply is in, as every waiting send does. The chunk counts as
// asked for only from then on, so a late or misaddressed answer to the previous request cannot fill it.
void RequestChunk(size_t index) {
    LinkState& link = Link();
    if (link.connected && !link.replyEvent.Wait(kReplyWait)) Trace("ReadImage wait timed out\n");
    const size_t address = ImageChunkAddress(index);
    const uint8_t request[] = {op::kImageRead, uint8_t(address >> 8), uint8_t(address),
                               uint8_t(ImageChunkLength(index))};
    Device().imageRead.Request(index);
    SendPayload(request, false);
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

}  // namespace

SyncOutcome IdentifyProcessor() {
    SyncResult result = ReadIdentity();
    // The reply to 127 is in place: every request above was answered before the next went out.
    if (result == SyncResult::kComplete && !ProtocolVersionMatches()) {
        result = ReadIdentity();
        if (result == SyncResult::kComplete && !ProtocolVersionMatches())
            result = SyncResult::kVersionMismatch;
    }
    return {result, {}};
}

SyncOutcome SynchronizeData() {
    LinkState& link = Link();
    link.sessionReady = false;
    if (SyncOutcome identity = IdentifyProcessor(); !identity.ok()) return identity;
    SendBytes({op::kGetSlot, -1});
    if (!link.connected) return LinkLost();
    if (SyncOutcome image = ReadWholeImage(); !image.ok()) return image;
    SendBytes({op::kReadMachine, -1});
    if (!link.connected) return LinkLost();
    DecodeImage();
    if (!link.connected) return LinkLost();
    SendBytes({op::kReadRemote, -1});
    link.parametersModified = false;
    link.sessionReady = true;
    std::this_thread::sleep_for(50ms);
    return {};
}

void ReadImage() {
    for (size_t i = 0; i < kImageChunkCount; ++i) RequestChunk(i);
}

SyncOutcome ReadWholeImage() {
    ImageReadTracker& tracker = Device().imageRead;
    tracker.Begin();
    ReadImage();
    // The last reply is still on its way; a chunk missing once the replies stop is asked for again.
    if (!tracker.AwaitRequested(kReplyWait) && Link().connected) {
        for (size_t index : tracker.Missing()) RequestChunk(index);
        tracker.AwaitRequested(kReplyWait);
    }
    tracker.End();
    const bool complete = tracker.CommitTo(Device().image);
    if (!Link().connected) return LinkLost();
    if (complete) return {};
    return {SyncResult::kImageIncomplete, ChunkAddresses(tracker.Missing())};
}

SyncOutcome WriteImage() {
    const Image& image = Device().image;
    for (size_t i = 0; i < kImageChunkCount; ++i) {
        const size_t address = ImageChunkAddress(i);
        const Bytes block =
            MakeBlock(op::kImageWrite, uint16_t(address), {&image[address], ImageChunkLength(i)});
        if (!SendAcknowledged(block)) return WriteBrokeOff("image block at " + Hex16(address));
    }
    static constexpr uint8_t kStore[] = {op::kImageStore};
    if (!SendAcknowledged(kStore)) return WriteBrokeOff("image store (opcode 50)");
    return {};
}

SyncOutcome LastSynchronization() {
    std::lock_guard guard(lastOutcomeLock);
    return lastOutcome;
}

void DelayReadSynchronizeDataThreadProc() {
    PausePolling();
    RecordOutcome(SynchronizeData());
    PostLinkEvent(kMsgSyncDone, 0, 0);
    ResumePolling();
    Trace("End thread: Delay Read SynchronizeData\n");
}

void SynchronizeWriteThreadProc() {
    LinkState& link = Link();
    PausePolling();
    link.sessionReady = false;
    SyncOutcome outcome = WriteImage();
    link.sessionReady = true;
    std::this_thread::sleep_for(50ms);
    // A write that broke off leaves the processor with another set than the editor's.
    if (outcome.ok()) link.parametersModified = false;
    RecordOutcome(std::move(outcome));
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
bool StartDelayReadUnlessSynchronizing() {
    return Workers().Start(DelayReadSynchronizeDataThreadProc, true);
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
