#include "core/settings/machine_link.h"

#include "core/link/opcodes.h"
#include "core/link/senders.h"
#include "core/state/session.h"

namespace dsptune {
namespace {

constexpr int kSlotCount = 4;

}  // namespace

void RequestMachineSettings(Session& session) {
    SendBytes(session.transport(), {op::kReadMachine, -1});
}

bool ApplyMachineSettings(Session& session) {
    if (!session.link.connected) return false;
    DeviceState& device = session.device;
    device.machineApplied = device.machineEdited;
    std::array<uint8_t, 1 + kMachineSettingsSize> payload{op::kWriteMachine};
    std::copy(device.machineApplied.begin(), device.machineApplied.end(), payload.begin() + 1);
    SendPayload(session.transport(), payload, true);
    return true;
}

bool PrepareSlotSwitch(Session& session, int slot) {
    if (!session.link.connected || slot < 0 || slot >= kSlotCount) return false;
    session.device.status.Clear();
    session.link.pollAllowed = false;
    session.link.currentModeSlot = slot;
    return true;
}

void SendSlotLoad(Session& session, int slot) {
    SendBytes(session.transport(), {op::kLoadSlot, slot, -1});
}

void SendFactoryRestore(Session& session, int slot) {
    SendBytes(session.transport(), {op::kResetSlot, slot, -1});
}

bool StoreModeSlot(Session& session, int slot) {
    if (!session.link.connected || slot < 0 || slot >= kSlotCount) return false;
    session.link.parametersModified = false;
    session.link.currentModeSlot = slot;
    SendBytes(session.transport(), {op::kStoreSlot, slot, -1});
    return true;
}

}  // namespace dsptune
