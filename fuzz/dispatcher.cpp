// The dispatcher with its opcode table as a property: after each message ([length, bytes] in the
// input, m[0] first) only the state that the opcode's row names has changed, and only inside the
// range the message addresses.
#include <cstring>

#include "core/link/opcodes.h"
#include "core/state/dispatcher.h"
#include "core/state/session.h"
#include "fuzz/fuzz_support.h"

namespace {

using namespace dsptune;

// Everything the dispatcher may write.
struct Mirrors {
    Image image;
    std::array<uint8_t, kEqBlockSize> eqBlock;
    std::array<uint8_t, kIdentitySize> identity;
    std::array<uint8_t, kDeviceExtrasSize> extras;
    StatusReport::Bytes status;
    int pitch;
    std::array<uint8_t, kMachineSettingsSize> machineApplied, machineEdited;
    std::array<uint8_t, kRemoteBlockSize> remote;
    std::array<uint8_t, kPlugMemorySize> plugMemory;
    RoomGeometry room;
    int slot;
    bool modified, parameterError;

    explicit Mirrors(const Session& s)
        : image(s.device.image),
          eqBlock(s.device.eqBlock),
          identity(s.device.identity.bytes),
          extras(s.device.extras),
          status(s.device.status.Snapshot()),
          pitch(s.device.pitchDisplay),
          machineApplied(s.device.machineApplied),
          machineEdited(s.device.machineEdited),
          remote(s.device.remote),
          plugMemory(s.plugs.memory.Snapshot()),
          room(s.working.room),
          slot(s.link.currentModeSlot),
          modified(s.link.parametersModified),
          parameterError(s.link.parameterError) {}
};

template <size_t N>
bool Same(const std::array<uint8_t, N>& before, const std::array<uint8_t, N>& after) {
    return before == after;
}
bool SameRoom(const RoomGeometry& a, const RoomGeometry& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void CheckRow(std::span<const uint8_t> m, const Mirrors& was, const Mirrors& now) {
    const uint8_t opcode = m.size() > 1 ? m[1] : 0;
    const size_t address = m.size() > 3 ? size_t(m[2]) << 8 | m[3] : 0;
    const size_t count = m.size() > 4 ? m[4] : 0;
    // What each row may write; everything else must stay as it was.
    bool image = false, eqBlock = false, identity = false, extras = false, status = false, machine = false,
         remote = false, plug = false, room = false, slot = false, modified = false, error = false;
    switch (opcode) {
        case op::kGetSlot:
            slot = true;
            FUZZ_CHECK(now.slot >= 0 && now.slot < 4);
            break;
        case op::kDspWrite:
            modified = true;
            break;
        case op::kParameterError:
            error = true;
            break;
        case op::kStatus:
            status = true;
            FUZZ_CHECK(now.pitch >= -5 && now.pitch <= 10);
            break;
        case op::kPlugRead: {
            // The reply lands at the start of the record or scene holding the address and stays in
            // its area (the records or the scenes); above the scenes nothing lands.
            plug = true;
            const bool record = address < kScenesAddress;
            const size_t unit = record ? kPlugRecordSize : kSceneSize;
            const size_t area = record ? 0 : kScenesAddress;
            const size_t from = address < kPlugMemorySize ? area + (address - area) / unit * unit : 0;
            const size_t to = address < kPlugMemorySize ? (record ? kScenesAddress : kPlugMemorySize) : 0;
            FUZZ_CHECK(fuzz::SameOutside(was.plugMemory, now.plugMemory, from, to));
            break;
        }
        case op::kPlugFrame:
            plug = true;  // a node added gets the add template as its record
            break;
        case op::kImageRead:
            image = true;
            FUZZ_CHECK(fuzz::SameOutside(was.image, now.image, address, address + count));
            break;
        case op::kLearnKey: {
            // Byte 0 and the byte of the key index m[3], nothing else.
            remote = true;
            std::array<uint8_t, kRemoteBlockSize> rest = now.remote;
            rest[0] = was.remote[0];
            if (m.size() > 3 && m[3] < kRemoteBlockSize) rest[m[3]] = was.remote[m[3]];
            FUZZ_CHECK(rest == was.remote);
            break;
        }
        case op::kReadRemote:
            remote = true;
            FUZZ_CHECK(fuzz::SameOutside(was.remote, now.remote, 0, 16));
            break;
        case op::kDspVersion:
            identity = true;
            FUZZ_CHECK(fuzz::SameOutside(was.identity, now.identity, IdentityRecord::kDspOffset,
                                         IdentityRecord::kDspOffset + IdentityRecord::kDspField));
            break;
        case op::kModelName:
            identity = true;
            FUZZ_CHECK(fuzz::SameOutside(was.identity, now.identity, IdentityRecord::kModelOffset,
                                         IdentityRecord::kModelOffset + IdentityRecord::kModelField));
            break;
        case op::kMcuVersion:
            identity = true;
            FUZZ_CHECK(fuzz::SameOutside(was.identity, now.identity, IdentityRecord::kMcuOffset,
                                         IdentityRecord::kMcuOffset + IdentityRecord::kMcuField));
            break;
        case op::kProtocolVersion:
            identity = extras = true;
            FUZZ_CHECK(fuzz::SameOutside(was.identity, now.identity, 0, 4));
            break;
        case op::kEqBlockRead: {
            // In the EQ sets from the address (all of them for the "no EQ data" marker FF FF); above
            // them only the three records, each from its own start and not past its end.
            eqBlock = room = true;
            const bool noEqData = m.size() > 6 && m[5] == 0xFF && m[6] == 0xFF;
            size_t from = address, to = address + count;
            if (address < kEqSetsSize && noEqData) from = 0, to = kEqSetsSize;
            if (address == kRoomLevelOffset) to = std::min(to, kRoomGeometryOffset);
            if (address == kRoomGeometryOffset) to = std::min(to, kMicBassLevelOffset);
            if (address >= kEqSetsSize && address != kRoomLevelOffset && address != kRoomGeometryOffset &&
                address != kMicBassLevelOffset)
                to = from;
            FUZZ_CHECK(fuzz::SameOutside(was.eqBlock, now.eqBlock, from, to));
            if (address != kRoomGeometryOffset) FUZZ_CHECK(SameRoom(was.room, now.room));
            break;
        }
        case op::kReadMachine:
            machine = true;
            // Both copies or neither.
            FUZZ_CHECK(now.machineApplied == now.machineEdited ||
                       Same(was.machineApplied, now.machineApplied));
            break;
        default:
            break;
    }
    FUZZ_CHECK(image || Same(was.image, now.image));
    FUZZ_CHECK(eqBlock || Same(was.eqBlock, now.eqBlock));
    FUZZ_CHECK(identity || Same(was.identity, now.identity));
    FUZZ_CHECK(extras || Same(was.extras, now.extras));
    FUZZ_CHECK(status || (was.status == now.status && was.pitch == now.pitch));
    FUZZ_CHECK(machine ||
               (Same(was.machineApplied, now.machineApplied) && Same(was.machineEdited, now.machineEdited)));
    FUZZ_CHECK(remote || Same(was.remote, now.remote));
    FUZZ_CHECK(plug || Same(was.plugMemory, now.plugMemory));
    FUZZ_CHECK(room || SameRoom(was.room, now.room));
    FUZZ_CHECK(slot || was.slot == now.slot);
    FUZZ_CHECK(modified || was.modified == now.modified);
    FUZZ_CHECK(error || was.parameterError == now.parameterError);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Session session;
    session.plugs.waits.ackPause = {};  // the reader's pause after acknowledging a plug frame
    for (std::span<const uint8_t> m : dsptune::fuzz::LengthPrefixed({data, size})) {
        const Mirrors was(session);
        Dispatch(session, m.data(), m.size());
        CheckRow(m, was, Mirrors(session));
    }
    return 0;
}
