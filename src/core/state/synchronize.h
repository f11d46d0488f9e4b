#pragma once
// The two long procedures that move the whole device state between PC and processor: the full read
// (identity, current mode slot, parameter image, machine settings, remote block) and the full write of
// the image. Each runs on one of the session's workers and ends by reporting SyncFinished (1002) to
// the owner.
#include <chrono>
#include <string>
#include <string_view>

#include "core/state/device_state.h"

namespace dsptune {

class Session;

// How a synchronisation procedure ended.
enum class SyncResult {
    kComplete,         // every step ran
    kLinkLost,         // the connection went away
    kNoAnswer,         // the processor did not answer an identity request
    kVersionMismatch,  // another protocol version, still after one more identity round
    kImageIncomplete,  // image chunks still missing after asking once more for each
    kNotAcknowledged,  // a write request unanswered, also after one resend
};

struct SyncOutcome {
    SyncResult result = SyncResult::kComplete;
    // kImageIncomplete: the missing chunks' addresses ("0x0230, 0x0268"); kNotAcknowledged and a link
    // lost during a write: the request that got no answer ("image block at 0x0230").
    std::string what;

    bool ok() const { return result == SyncResult::kComplete; }
};

// The full read on the calling thread. Returns 1 when every step ran, 0 when it stopped early (link
// gone, or the protocol version still wrong after one retry); SessionReady is then left clear.
int SynchronizeData(Session& session);

// 63 opcode-48 requests covering the image; the last asks for 46 bytes at 0x0D90.
void ReadImage(Session& session);

// 63 opcode-49 writes of the image, then opcode 50 (the device stores it).
void WriteImage(Session& session);

// Worker bodies, run on the calling thread: the full read, then SyncFinished (read); the full write,
// then SyncFinished (write).
void DelayReadSynchronizeDataThreadProc(Session& session);
void SynchronizeWriteThreadProc(Session& session);

// Start the worker bodies on the session's workers. Every started worker stays joinable until
// JoinSynchronizationWorkers, which the owner calls before it goes away (and tests after each run).
void StartDelayReadSynchronizeData(Session& session);
void StartSynchronizeWrite(Session& session);
void JoinSynchronizationWorkers(Session& session);

// The mode slot a mode file's name asks for: the lower-cased name without folder and extension
// beginning with "m1".."m4" gives 0..3, any other name -1.
int PendingSlotFromFileName(std::string_view path);

// Device side of the end of a synchronisation when a pending slot (0..3) is set: remember it as
// CurrentModeSlot, select it with opcode 3, wait 20 ms, store into it with opcode 4. Returns 1 when it
// sent, 0 for no pending slot.
int StoreIntoPendingSlot(Session& session, int pendingSlot);

// The two steps of StoreIntoPendingSlot for an owner that waits kSlotStoreDelay between them on a
// timer: remember and select the slot (false, with nothing sent, for no pending slot), then store.
inline constexpr std::chrono::milliseconds kSlotStoreDelay{20};
bool SelectPendingSlot(Session& session, int pendingSlot);
void StoreIntoCurrentSlot(Session& session);

// True when the processor reported the protocol version this program speaks (20).
bool ProtocolVersionMatches(const DeviceState& device);

// "E:<model>_<version in hex> 通信版本不匹配!" from the device's identity record.
std::string VersionMismatchText(const DeviceState& device);

}  // namespace dsptune
