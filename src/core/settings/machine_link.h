#pragma once
// The machine settings and the mode slots' factory parameters on the wire: reading the record
// (opcode 0x92, whose reply fills the session's applied and edited copies), applying the edited copy
// (opcode 0x91 with the 14 bytes, waited like every write) and restoring a slot (opcode 6 with the
// slot, which the processor answers with opcode 6; the session then reads everything again).
#include <chrono>

namespace dsptune {

class Session;

// The processor switches its parameters this long after the status poll paused.
inline constexpr std::chrono::milliseconds kSlotSwitchPause{50};

// Asks for the record.
void RequestMachineSettings(Session& session);

// False, with both copies untouched, when no processor is connected. Otherwise the edited copy
// becomes the applied copy and goes out; the processor acknowledges it later.
bool ApplyMachineSettings(Session& session);

// Before the processor switches to slot 0..3 (a slot load, opcode 5, or a factory restore, opcode 6): a
// blank status report, no status poll (the read that follows the processor's answer allows it
// again), and the slot made the current one. False, doing
// nothing, when no processor is connected or the slot is none.
bool PrepareSlotSwitch(Session& session, int slot);
// Then, kSlotSwitchPause later: opcode 6 with the slot.
void SendFactoryRestore(Session& session, int slot);

}  // namespace dsptune
