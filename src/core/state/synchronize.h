#pragma once
// The two long procedures that move the whole device state between PC and processor: the full read
// (identity, current mode slot, parameter image, machine settings, remote block) and the full write of
// the image. Each runs on a worker thread and ends by posting 1002 to the owner (wParam 0 read, 1 write).
#include <string>
#include <string_view>

namespace dsptune {

// The full read on the calling thread. Returns 1 when every step ran, 0 when it stopped early (link
// gone, or the protocol version still wrong after one retry); SessionReady is then left clear.
int SynchronizeData();

// 63 opcode-48 requests covering the image; the last asks for 46 bytes at 0x0D90.
void ReadImage();

// 63 opcode-49 writes of the image, then opcode 50 (the device stores it).
void WriteImage();

// Worker bodies, run on the calling thread: the full read, then 1002 with wParam 0; the full write,
// then 1002 with wParam 1.
void DelayReadSynchronizeDataThreadProc();
void SynchronizeWriteThreadProc();

// Start the worker bodies on their own threads. Every started worker stays joinable until
// JoinSynchronizationWorkers, which the owner calls before it goes away (and tests after each run).
void StartDelayReadSynchronizeData();
void StartSynchronizeWrite();
void JoinSynchronizationWorkers();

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
