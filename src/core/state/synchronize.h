#pragma once
// The two long procedures that move the whole device state between PC and processor: the full read
// (identity, current mode slot, parameter image, machine settings, remote block) and the full write of
// the image. Each runs on a worker thread and ends by posting 1002 to the owner (wParam 0 read, 1 write).
#include <string>
#include <string_view>

namespace dsptune {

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

// One or two identity rounds (model name, protocol version, MCU and DSP texts, each answered before
// the next goes out): the second only when the first reported another protocol version. Stops at
// the first request the processor leaves unanswered.
SyncOutcome IdentifyProcessor();

// The full read on the calling thread: identity, mode slot, image, machine settings, remote block.
// The image is replaced (and decoded into the EQ block and working copies) only when every chunk
// arrived; SessionReady is set only when every step ran.
SyncOutcome SynchronizeData();

// 63 opcode-48 requests covering the image; the last asks for 46 bytes at 0x0D90.
void ReadImage();

// The image part of the full read: ReadImage into the staging copy, one more request for each chunk
// that did not arrive whole at its address, then the staged image into the device state.
SyncOutcome ReadWholeImage();

// 63 opcode-49 writes of the image, then opcode 50 (the device stores it). Every request must be
// answered; an unanswered one is sent once more, then the write stops.
SyncOutcome WriteImage();

// How the last procedure run by a worker body ended (read by the owner on message 1002).
SyncOutcome LastSynchronization();

// Worker bodies, run on the calling thread: the full read, then 1002 with wParam 0; the full write,
// then 1002 with wParam 1.
void DelayReadSynchronizeDataThreadProc();
void SynchronizeWriteThreadProc();

// Start the worker bodies on their own threads. Every started worker stays joinable until
// JoinSynchronizationWorkers, which the owner calls before it goes away (and tests after each run).
void StartDelayReadSynchronizeData();
void StartSynchronizeWrite();
void JoinSynchronizationWorkers();

// The processor switched its parameters (opcodes 5 and 6): the delayed full read, unless a
// synchronisation procedure runs already. Returns true when it started one.
bool StartDelayReadUnlessSynchronizing();

// The mode slot a mode file's name asks for: the lower-cased name without folder and extension
// beginning with "m1".."m4" gives 0..3, any other name -1.
int PendingSlotFromFileName(std::string_view path);

// Device side of the end of a synchronisation when a pending slot (0..3) is set: remember it as
// CurrentModeSlot, select it with opcode 3, wait 20 ms, store into it with opcode 4. Returns 1 when it
// sent, 0 for no pending slot.
int StoreIntoPendingSlot(int pendingSlot);

// True when the processor reported the protocol version this program speaks (20).
bool ProtocolVersionMatches();

// "E:<model>_<version in hex> 通信版本不匹配!" from the current identity record.
std::string VersionMismatchText();

}  // namespace dsptune
