#include "core/state/synchronize.h"

#include <chrono>
#include <thread>
#include <vector>

#include "core/link/codec.h"
#include "core/link/opcodes.h"
#include "core/link/senders.h"
#include "core/link/trace.h"
#include "core/state/decode_image.h"
#include "core/state/session.h"

namespace dsptune {
namespace {

using namespace std::chrono_literals;

// Waits for the reply to the request just sent; once it is in, the event is set again so that the next
// waiting send goes out at once, as it would have after waiting for that reply itself.
bool AwaitOwnReply(LinkState& link) {
    if (!link.connected || !link.replyEvent.Wait(kReplyWait)) return false;
    link.replyEvent.Set();
    return link.connected;
}

SyncResult Unanswered(const LinkState& link) {
    return link.connected ? SyncResult::kNoAnswer : SyncResult::kLinkLost;
}

SyncOutcome LinkLost() {
    return SyncOutcome(SyncResult::kLinkLost);
}

// One identity round; each request is answered before the next goes out.
SyncResult ReadIdentity(Session& session) {
    for (const int opcode : {op::kModelName, op::kProtocolVersion, op::kMcuVersion, op::kDspVersion}) {
        SendBytes(session.transport(), {opcode, -1});
        if (!AwaitOwnReply(session.link)) return Unanswered(session.link);
    }
    return SyncResult::kComplete;
}

// A write request once the previous reply is in, sent once more when its own reply does not come.
bool SendAcknowledged(Session& session, std::span<const uint8_t> payload) {
    SendPayload(session.transport(), payload, true);
    if (AwaitOwnReply(session.link)) return true;
    if (!session.link.connected) return false;
    Trace("Write not acknowledged, sending it again\n");
    SendPayload(session.transport(), payload, false);
    return AwaitOwnReply(session.link);
}

// The write stopped at request: unanswered, or the link went away on the way.
SyncOutcome WriteBrokeOff(const LinkState& link, SyncRequest request, size_t address = 0) {
    return SyncOutcome::StoppedAt(link.connected ? SyncResult::kNotAcknowledged : SyncResult::kLinkLost,
                                  request, uint16_t(address));
}

// Asks for chunk index once the previous reply is in, as every waiting send does. The chunk counts as
// asked for only from then on, so a late or misaddressed answer to the previous request cannot fill it.
void RequestChunk(Session& session, size_t index) {
    LinkState& link = session.link;
    if (link.connected && !link.replyEvent.Wait(kReplyWait)) Trace("ReadImage wait timed out\n");
    const size_t address = ImageChunkAddress(index);
    const uint8_t request[] = {op::kImageRead, uint8_t(address >> 8), uint8_t(address),
                               uint8_t(ImageChunkLength(index))};
    session.device.imageRead.Request(index);
    SendPayload(session.transport(), request, false);
}

// Sleeps for a pause of the status poll's synchronisation, unless the session has no poll to wait for.
void PauseFor(Session& session, std::chrono::milliseconds pause) {
    if (session.syncPauses() == SyncPauses::kForStatusPoll) std::this_thread::sleep_for(pause);
}

// Start and end of both workers: no status poll and a blank status report while they run.
void PausePolling(Session& session) {
    session.device.status.Clear();
    session.link.pollAllowed = false;
    PauseFor(session, 100ms);
}

void ResumePolling(Session& session) {
    session.device.status.Clear();
    session.link.pollAllowed = true;
}

// The end of a worker body: the outcome becomes the session's last synchronisation and goes to the
// owner.
void ReportSyncFinished(Session& session, SyncDirection direction, SyncOutcome outcome) {
    session.RecordSynchronization(outcome);
    if (SessionEvents* events = session.events()) events->SyncFinished({direction, std::move(outcome)});
}

}  // namespace

SyncOutcome IdentifyProcessor(Session& session) {
    SyncResult result = ReadIdentity(session);
    // The reply to 127 is in place: every request above was answered before the next went out.
    if (result == SyncResult::kComplete && !ProtocolVersionMatches(session.device)) {
        result = ReadIdentity(session);
        if (result == SyncResult::kComplete && !ProtocolVersionMatches(session.device))
            result = SyncResult::kVersionMismatch;
    }
    return SyncOutcome(result);
}

SyncOutcome SynchronizeData(Session& session) {
    LinkState& link = session.link;
    Transport& transport = session.transport();
    link.sessionReady = false;
    if (SyncOutcome identity = IdentifyProcessor(session); !identity.ok()) return identity;
    SendBytes(transport, {op::kGetSlot, -1});
    if (!link.connected) return LinkLost();
    if (SyncOutcome image = ReadWholeImage(session); !image.ok()) return image;
    SendBytes(transport, {op::kReadMachine, -1});
    if (!link.connected) return LinkLost();
    DecodeImage(session);
    if (!link.connected) return LinkLost();
    SendBytes(transport, {op::kReadRemote, -1});
    link.parametersModified = false;
    link.sessionReady = true;
    PauseFor(session, 50ms);
    return {};
}

void ReadImage(Session& session) {
    for (size_t i = 0; i < kImageChunkCount; ++i) RequestChunk(session, i);
}

SyncOutcome ReadWholeImage(Session& session) {
    ImageReadTracker& tracker = session.device.imageRead;
    tracker.Begin();
    ReadImage(session);
    // The last reply is still on its way; a chunk missing once the replies stop is asked for again.
    if (!tracker.AwaitRequested(kReplyWait) && session.link.connected) {
        for (size_t index : tracker.Missing()) RequestChunk(session, index);
        tracker.AwaitRequested(kReplyWait);
    }
    tracker.End();
    const bool complete = tracker.CommitTo(session.device.image);
    if (!session.link.connected) return LinkLost();
    if (complete) return {};
    std::vector<uint16_t> missing;
    for (size_t index : tracker.Missing()) missing.push_back(uint16_t(ImageChunkAddress(index)));
    return SyncOutcome::Incomplete(std::move(missing));
}

SyncOutcome WriteImage(Session& session) {
    const Image& image = session.device.image;
    for (size_t i = 0; i < kImageChunkCount; ++i) {
        const size_t address = ImageChunkAddress(i);
        const Bytes block =
            MakeBlock(op::kImageWrite, uint16_t(address), {&image[address], ImageChunkLength(i)});
        if (!SendAcknowledged(session, block))
            return WriteBrokeOff(session.link, SyncRequest::kImageBlock, address);
    }
    static constexpr uint8_t kStore[] = {op::kImageStore};
    if (!SendAcknowledged(session, kStore)) return WriteBrokeOff(session.link, SyncRequest::kImageStore);
    return {};
}

void DelayReadSynchronizeDataThreadProc(Session& session) {
    PausePolling(session);
    ReportSyncFinished(session, SyncDirection::kRead, SynchronizeData(session));
    ResumePolling(session);
    Trace("End thread: Delay Read SynchronizeData\n");
}

void SynchronizeWriteThreadProc(Session& session) {
    LinkState& link = session.link;
    PausePolling(session);
    link.sessionReady = false;
    SyncOutcome outcome = WriteImage(session);
    link.sessionReady = true;
    PauseFor(session, 50ms);
    // A write that broke off leaves the processor with another set than the editor's.
    if (outcome.ok()) link.parametersModified = false;
    ReportSyncFinished(session, SyncDirection::kWrite, std::move(outcome));
    ResumePolling(session);
    Trace("End thread: SynchronizeWriteThreadProc\n");
}

void StartDelayReadSynchronizeData(Session& session) {
    session.workers().Start([&session] { DelayReadSynchronizeDataThreadProc(session); });
}
void StartSynchronizeWrite(Session& session) {
    session.workers().Start([&session] { SynchronizeWriteThreadProc(session); });
}
void JoinSynchronizationWorkers(Session& session) {
    session.workers().JoinAll();
}
bool StartDelayReadUnlessSynchronizing(Session& session) {
    return session.workers().Start([&session] { DelayReadSynchronizeDataThreadProc(session); }, true);
}

int PendingSlotFromFileName(std::string_view path) {
    const size_t folderEnd = path.find_last_of("/\\");
    std::string_view name = folderEnd == std::string_view::npos ? path : path.substr(folderEnd + 1);
    name = name.substr(0, name.rfind('.'));
    if (name.size() < 2 || (name[0] != 'm' && name[0] != 'M') || name[1] < '1' || name[1] > '4') return -1;
    return name[1] - '1';
}

int StoreIntoPendingSlot(Session& session, int pendingSlot) {
    if (!SelectPendingSlot(session, pendingSlot)) return 0;
    std::this_thread::sleep_for(kSlotStoreDelay);
    StoreIntoCurrentSlot(session);
    return 1;
}

bool SelectPendingSlot(Session& session, int pendingSlot) {
    if (pendingSlot < 0 || pendingSlot > 3) return false;
    session.link.currentModeSlot = pendingSlot;
    SendBytes(session.transport(), {op::kSelectSlot, pendingSlot, -1});
    return true;
}

void StoreIntoCurrentSlot(Session& session) {
    SendBytes(session.transport(), {op::kStoreSlot, session.link.currentModeSlot.load(), -1});
}

bool ProtocolVersionMatches(const DeviceState& device) {
    return device.identity.protocolVersion() == kSupportedProtocol;
}

}  // namespace dsptune
