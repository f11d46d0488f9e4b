#pragma once
// The machine settings and the mode slots' factory parameters on the wire: reading the record
// (opcode 0x92, whose reply fills the session's applied and edited copies), applying the edited copy
// (opcode 0x91 with the 14 bytes, waited like every write), loading or restoring a slot (opcode 5 or 6
// with the slot, which the processor answers with the same opcode; the session then reads everything
// again) and storing the current parameters into a slot (opcode 4).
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
// Then, kSlotSwitchPause later: opcode 5 (load the slot's parameters) or 6 (restore its factory
// parameters) with the slot.
void SendSlotLoad(Session& session, int slot);
void SendFactoryRestore(Session& session, int slot);

// Stores the current parameters into slot 0..3 (opcode 4): the slot becomes the current one and the
// parameters count as unmodified. False, doing nothing, when no processor is connected or the slot is
// none.
bool StoreModeSlot(Session& session, int slot);

}  // namespace dsptune
