#include "core/state/synchronize.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "core/link/opcodes.h"
#include "core/link/senders.h"
#include "core/link/trace.h"
#include "core/state/decode_image.h"
#include "core/state/session.h"

namespace dsptune {
namespace {

using namespace std::chrono_literals;

constexpr size_t kImageChunk = kMaxBlockData;                                  // 56 bytes per request
constexpr size_t kImageChunks = (kImageSize + kImageChunk - 1) / kImageChunk;  // 63

// Model name, protocol version, MCU and DSP version texts. False once the link is gone.
bool ReadIdentity(Session& session) {
    Transport& transport = session.transport();
    SendBytes(transport, {op::kModelName, -1});
    SendBytes(transport, {op::kProtocolVersion, -1});
    if (!session.link.connected) return false;
    SendBytes(transport, {op::kMcuVersion, -1});
    SendBytes(transport, {op::kDspVersion, -1});
    return session.link.connected;
}

// Start and end of both workers: no status poll and a blank status report while they run.
void PausePolling(Session& session) {
    session.device.status.Clear();
    session.link.pollAllowed = false;
    std::this_thread::sleep_for(100ms);
}

void ResumePolling(Session& session) {
    session.device.status.Clear();
    session.link.pollAllowed = true;
}

// A read that stopped early with the link still up stopped on the protocol version.
SyncResult ResultOf(const Session& session, bool complete) {
    if (complete) return SyncResult::kComplete;
    return session.link.connected && !ProtocolVersionMatches(session.device) ? SyncResult::kVersionMismatch
                                                                             : SyncResult::kLinkLost;
}

void ReportSyncFinished(Session& session, SyncDirection direction, bool complete) {
    const SyncFinishedEvent event{direction, {ResultOf(session, complete), {}}};
    if (SessionEvents* events = session.events()) events->SyncFinished(event);
}

size_t ChunkLength(size_t index) {
    return std::min(kImageChunk, kImageSize - index * kImageChunk);
}

}  // namespace

int SynchronizeData(Session& session) {
    LinkState& link = session.link;
    Transport& transport = session.transport();
    link.sessionReady = false;
    if (!ReadIdentity(session)) return 0;
    // The reply to 127 is in place: every send above waited for the previous reply.
    if (!ProtocolVersionMatches(session.device) &&
        (!ReadIdentity(session) || !ProtocolVersionMatches(session.device)))
        return 0;
    SendBytes(transport, {op::kGetSlot, -1});
    if (!link.connected) return 0;
    ReadImage(session);
    SendBytes(transport, {op::kReadMachine, -1});
    if (!link.connected) return 0;
    DecodeImage(session);
    if (!link.connected) return 0;
    SendBytes(transport, {op::kReadRemote, -1});
    link.parametersModified = false;
    link.sessionReady = true;
    std::this_thread::sleep_for(50ms);
    return 1;
}

void ReadImage(Session& session) {
    for (size_t i = 0; i < kImageChunks; ++i) {
        const size_t address = i * kImageChunk;
        SendBytes(session.transport(),
                  {op::kImageRead, int(address >> 8), int(address & 0xFF), int(ChunkLength(i)), -1});
    }
}

void WriteImage(Session& session) {
    const Image& image = session.device.image;
    Transport& transport = session.transport();
    for (size_t i = 0; i < kImageChunks; ++i) {
        const size_t address = i * kImageChunk;
        WriteBlock(transport, op::kImageWrite, uint8_t(address >> 8), uint8_t(address),
                   uint8_t(ChunkLength(i)), &image[address]);
    }
    SendBytes(transport, {op::kImageStore, -1});
}

void DelayReadSynchronizeDataThreadProc(Session& session) {
    PausePolling(session);
    const bool complete = SynchronizeData(session) == 1;
    ReportSyncFinished(session, SyncDirection::kRead, complete);
    ResumePolling(session);
    Trace("End thread: Delay Read SynchronizeData\n");
}

void SynchronizeWriteThreadProc(Session& session) {
    LinkState& link = session.link;
    PausePolling(session);
    link.sessionReady = false;
    WriteImage(session);
    link.sessionReady = true;
    std::this_thread::sleep_for(50ms);
    link.parametersModified = false;
    ReportSyncFinished(session, SyncDirection::kWrite, true);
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

std::string VersionMismatchText(const DeviceState& device) {
    const IdentityRecord& identity = device.identity;
    char text[96];
    std::snprintf(text, sizeof text, "E:%s_%02x 通信版本不匹配!", identity.modelName().c_str(),
                  unsigned(identity.protocolVersion()));
    return text;
}

}  // namespace dsptune
