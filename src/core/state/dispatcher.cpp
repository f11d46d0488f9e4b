#include "core/state/dispatcher.h"

#include <algorithm>
#include <span>
#include <string>

#include "core/dsp/room_model.h"
#include "core/link/opcodes.h"
#include "core/state/plug_frames.h"
#include "core/state/session.h"

namespace dsptune {
namespace {

constexpr size_t kArgs = 2;             // first argument byte
constexpr size_t kBlockHeader = 5;      // report id / channel, opcode, address (2), length
constexpr size_t kMaxTextBytes = 58;    // message bytes a text reply may span
constexpr size_t kExtrasFrom = 4;       // opcode 127: device extras at m[4..9], taken only when all arrived
constexpr size_t kRemoteReadSize = 16;  // opcode 98: remote block bytes 0..15
constexpr size_t kModeSlotCount = 4;    // opcode 7: slots 0..3 (M1..M4)

// EQ-block records above the EQ sets that opcode 134 addresses as a whole.
constexpr size_t kRoomLevelSize = kRoomGeometryOffset - kRoomLevelOffset;  // record A, 32 bytes
constexpr size_t kMicBassTail = kEqBlockSize - kMicBassLevelOffset;        // 1410..1421

// One received message: the bytes that actually arrived.
class Message {
  public:
    Message(const uint8_t* m, size_t length) : m_(m), length_(m ? length : 0) {}

    uint8_t opcode() const { return length_ > 1 ? m_[1] : 0; }
    bool Has(size_t count) const { return length_ >= count; }
    uint8_t operator[](size_t i) const { return m_[i]; }
    // Up to count bytes from position from, cut at the end of the message.
    std::span<const uint8_t> Bytes(size_t from, size_t count) const {
        if (from >= length_) return {};
        return {m_ + from, std::min(count, length_ - from)};
    }

    // Block reply: address m[2..3], n = m[4], data from m[5] (as much of it as arrived).
    size_t address() const { return size_t(m_[2]) << 8 | m_[3]; }
    std::span<const uint8_t> blockData() const { return Bytes(kBlockHeader, m_[4]); }

  private:
    const uint8_t* m_;
    size_t length_;
};

// Copies data into dest at offset, never past the end of dest. Returns the bytes stored.
size_t StoreClipped(std::span<uint8_t> dest, size_t offset, std::span<const uint8_t> data) {
    if (offset >= dest.size()) return 0;
    const size_t count = std::min(data.size(), dest.size() - offset);
    std::copy_n(data.begin(), count, dest.begin() + offset);
    return count;
}

// Text replies: from m[2] up to the first zero byte, within the message and at most 58 bytes. The
// identity setters clear the field and keep at most its size minus the terminating zero.
std::string TextReply(const Message& m) {
    const std::span<const uint8_t> bytes = m.Bytes(kArgs, kMaxTextBytes);
    const auto end = std::find(bytes.begin(), bytes.end(), uint8_t(0));
    return std::string(bytes.begin(), end);
}

void OnParameterError(Session& session, const Message& m) {
    if (!m.Has(5) || m[2] == 0) return;
    if (session.link.parameterError.exchange(true)) return;
    if (SessionEvents* events = session.events()) events->ParameterError({m[2], m[3], m[4]});
}

void OnStatus(DeviceState& device, const Message& m) {
    if (!m.Has(kArgs + kStatusSize)) return;
    device.status.Store(m.Bytes(kArgs, kStatusSize));
    device.pitchDisplay = (m[9] >> 4) - 5;
}

void OnRemoteProgress(Session& session, const Message& m) {
    if (!m.Has(5)) return;
    session.device.remote[0] = m[2];
    if (m[3] < kRemoteBlockSize) session.device.remote[m[3]] = m[4];
    if (SessionEvents* events = session.events()) events->RemoteProgress(m[4]);
}

void OnProtocolVersion(DeviceState& device, const Message& m) {
    if (!m.Has(3)) return;
    device.identity.setProtocolVersion(m[2]);
    device.extras.fill(0);
    if (m.Has(kExtrasFrom + kDeviceExtrasSize))
        StoreClipped(device.extras, 0, m.Bytes(kExtrasFrom, kDeviceExtrasSize));
}

void OnEqBlock(Session& session, const Message& m) {
    std::span<uint8_t> block = session.device.eqBlock;
    const size_t address = m.address();
    const std::span<const uint8_t> data = m.blockData();
    if (address < kEqSetsSize) {
        if (m.Has(7) && m[5] == 0xFF && m[6] == 0xFF) {
            std::fill_n(block.begin(), kEqSetsSize, 0);  // the device holds no EQ data
        } else {
            StoreClipped(block, address, data);
        }
    } else if (address == kRoomLevelOffset) {
        StoreClipped(block.subspan(kRoomLevelOffset, kRoomLevelSize), 0, data);
    } else if (address == kRoomGeometryOffset) {
        StoreClipped(block.subspan(kRoomGeometryOffset, kRoomGeometrySize), 0, data);
        session.working.room = DecodeRoomGeometry(&block[kRoomGeometryOffset]);
    } else if (address == kMicBassLevelOffset) {
        StoreClipped(block.subspan(kMicBassLevelOffset, kMicBassTail), 0, data);
    }
}

void OnMachineSettings(DeviceState& device, const Message& m) {
    if (!m.Has(kArgs + kMachineSettingsSize)) return;
    StoreClipped(device.machineApplied, 0, m.Bytes(kArgs, kMachineSettingsSize));
    StoreClipped(device.machineEdited, 0, m.Bytes(kArgs, kMachineSettingsSize));
}

void Decode(Session& session, const Message& m) {
    DeviceState& device = session.device;
    LinkState& link = session.link;
    switch (m.opcode()) {
        case op::kGetSlot:
            if (m.Has(3) && m[2] < kModeSlotCount) link.currentModeSlot = m[2];
            break;
        case op::kDspWrite:
            link.parametersModified = true;
            break;
        case op::kParameterError:
            OnParameterError(session, m);
            break;
        case op::kStatus:
            OnStatus(device, m);
            break;
        case op::kPlugRead:  // block reply on the plug memory
            if (m.Has(kBlockHeader)) ZWaveReadMemFunc(session.plugs, m.address(), m.blockData());
            break;
        case op::kImageRead:
            // A running full read takes the reply into its staging copy; otherwise it goes to the image.
            if (m.Has(kBlockHeader) && !device.imageRead.Offer(m.address(), m.blockData()))
                StoreClipped(device.image, m.address(), m.blockData());
            break;
        case op::kLearnKey:
            OnRemoteProgress(session, m);
            break;
        case op::kReadRemote:
            if (m.Has(kArgs + kRemoteReadSize))
                StoreClipped(device.remote, 0, m.Bytes(kArgs, kRemoteReadSize));
            break;
        case op::kDspVersion:
            device.identity.setDspVersion(TextReply(m));
            break;
        case op::kProtocolVersion:
            OnProtocolVersion(device, m);
            break;
        case op::kModelName:
            device.identity.setModelName(TextReply(m));
            break;
        case op::kMcuVersion:
            device.identity.setMcuVersion(TextReply(m));
            break;
        case op::kEqBlockRead:
            if (m.Has(kBlockHeader)) OnEqBlock(session, m);
            break;
        case op::kReadMachine:
            OnMachineSettings(device, m);
            break;
        default:  // 49, 50 and unknown opcodes: only the reply matters
            break;
    }
}

}  // namespace

Dispatched Dispatch(Session& session, const uint8_t* m, size_t length) {
    const Message message(m, length);
    const uint8_t opcode = message.opcode();
    if (opcode == op::kLoadSlot || opcode == op::kResetSlot) {
        session.link.replyEvent.Set();  // release the sender before everything is read again
        return Dispatched::kDeviceSwitchedParameters;
    }
    if (opcode == op::kPlugFrame)
        HandlePlugFrame(session, m, length);
    else
        Decode(session, message);
    session.link.replyEvent.Set();
    return Dispatched::kStored;
}

}  // namespace dsptune
