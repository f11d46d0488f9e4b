#pragma once
// The two long procedures that move the whole device state between PC and processor: the full read
// (identity, current mode slot, parameter image, machine settings, remote block) and the full write of
// the image. Each runs on one of the session's workers and ends by reporting SyncFinished (1002) to
// the owner.
#include <chrono>
#include <string>
#include <string_view>

#include "core/state/device_state.h"
#include "core/state/sync_outcome.h"

namespace dsptune {

class Session;

// One or two identity rounds (model name, protocol version, MCU and DSP texts, each answered before
// the next goes out): the second only when the first reported another protocol version. Stops at
// the first request the processor leaves unanswered.
SyncOutcome IdentifyProcessor(Session& session);

// The full read on the calling thread: identity, mode slot, image, machine settings, remote block.
// The image is replaced (and decoded into the EQ block and working copies) only when every chunk
// arrived; SessionReady is set only when every step ran.
SyncOutcome SynchronizeData(Session& session);

// 63 opcode-48 requests covering the image; the last asks for 46 bytes at 0x0D90.
void ReadImage(Session& session);

// The image part of the full read: ReadImage into the staging copy, one more request for each chunk
// that did not arrive whole at its address, then the staged image into the device state.
SyncOutcome ReadWholeImage(Session& session);

// 63 opcode-49 writes of the image, then opcode 50 (the device stores it). Every request must be
// answered; an unanswered one is sent once more, then the write stops.
SyncOutcome WriteImage(Session& session);

// Worker bodies, run on the calling thread: the full read, then SyncFinished (read); the full write,
// then SyncFinished (write). Each records its outcome as the session's last synchronisation.
void DelayReadSynchronizeDataThreadProc(Session& session);
void SynchronizeWriteThreadProc(Session& session);

// Start the worker bodies on the session's workers. Every started worker stays joinable until
// JoinSynchronizationWorkers, which the owner calls before it goes away (and tests after each run).
void StartDelayReadSynchronizeData(Session& session);
void StartSynchronizeWrite(Session& session);
void JoinSynchronizationWorkers(Session& session);

// The processor switched its parameters (opcodes 5 and 6): the delayed full read, unless one of the
// session's synchronisation procedures runs already. Returns true when it started one.
bool StartDelayReadUnlessSynchronizing(Session& session);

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

}  // namespace dsptune
