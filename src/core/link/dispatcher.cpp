#include "core/link/dispatcher.h"

#include <algorithm>
#include <cstdio>
#include <span>
#include <string>

#include "core/link/link_state.h"
#include "core/link/opcodes.h"
#include "core/link/trace.h"
#include "core/output/room_model.h"
#include "core/state/decode_image.h"
#include "core/state/device_state.h"
#include "core/state/synchronize.h"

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

void OnParameterError(const Message& m) {
    if (!m.Has(5) || m[2] == 0) return;
    LinkState& link = Link();
    if (link.parameterError.exchange(true)) return;
    char text[128];
    std::snprintf(text, sizeof text, "参数错误,代码0x:%02X,指令1:0x%02X,指令2:0x%02X ", m[2], m[3], m[4]);
    if (LinkEvents* events = link.events.load()) events->ShowParameterError(text);
}

void OnStatus(const Message& m) {
    DeviceState& device = Device();
    if (!m.Has(kArgs + kStatusSize)) return;
    device.status.Store(m.Bytes(kArgs, kStatusSize));
    device.pitchDisplay = (m[9] >> 4) - 5;
}

void OnRemoteProgress(const Message& m) {
    if (!m.Has(5)) return;
    DeviceState& device = Device();
    device.remote[0] = m[2];
    if (m[3] < kRemoteBlockSize) device.remote[m[3]] = m[4];
    if (LinkEvents* events = Link().events.load()) events->Send(kMsgRemoteProgress, m[4], 0);
}

void OnProtocolVersion(const Message& m) {
    if (!m.Has(3)) return;
    DeviceState& device = Device();
    device.identity.setProtocolVersion(m[2]);
    device.extras.fill(0);
    if (m.Has(kExtrasFrom + kDeviceExtrasSize))
        StoreClipped(device.extras, 0, m.Bytes(kExtrasFrom, kDeviceExtrasSize));
}

void OnEqBlock(const Message& m) {
    std::span<uint8_t> block = Device().eqBlock;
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
        Working().room = DecodeRoomGeometry(&block[kRoomGeometryOffset]);
    } else if (address == kMicBassLevelOffset) {
        StoreClipped(block.subspan(kMicBassLevelOffset, kMicBassTail), 0, data);
    }
}

void OnMachineSettings(const Message& m) {
    if (!m.Has(kArgs + kMachineSettingsSize)) return;
    DeviceState& device = Device();
    StoreClipped(device.machineApplied, 0, m.Bytes(kArgs, kMachineSettingsSize));
    StoreClipped(device.machineEdited, 0, m.Bytes(kArgs, kMachineSettingsSize));
}

void Decode(const Message& m) {
    DeviceState& device = Device();
    LinkState& link = Link();
    switch (m.opcode()) {
        case op::kGetSlot:
            if (m.Has(3) && m[2] < kModeSlotCount) link.currentModeSlot = m[2];
            break;
        case op::kDspWrite:
            link.parametersModified = true;
            break;
        case op::kParameterError:
            OnParameterError(m);
            break;
        case op::kStatus:
            OnStatus(m);
            break;
        case op::kPlugRead:  // block reply on the plug memory
            if (m.Has(kBlockHeader)) StoreClipped(device.plugMemory, m.address(), m.blockData());
            break;
        case op::kImageRead:
            // A running full read takes the reply into its staging copy; otherwise it goes to the image.
            if (m.Has(kBlockHeader) && !device.imageRead.Offer(m.address(), m.blockData()))
                StoreClipped(device.image, m.address(), m.blockData());
            break;
        case op::kLearnKey:
            OnRemoteProgress(m);
            break;
        case op::kReadRemote:
            if (m.Has(kArgs + kRemoteReadSize))
                StoreClipped(device.remote, 0, m.Bytes(kArgs, kRemoteReadSize));
            break;
        case op::kDspVersion:
            device.identity.setDspVersion(TextReply(m));
            break;
        case op::kProtocolVersion:
            OnProtocolVersion(m);
            break;
        case op::kModelName:
            device.identity.setModelName(TextReply(m));
            break;
        case op::kMcuVersion:
            device.identity.setMcuVersion(TextReply(m));
            break;
        case op::kEqBlockRead:
            if (m.Has(kBlockHeader)) OnEqBlock(m);
            break;
        case op::kReadMachine:
            OnMachineSettings(m);
            break;
        default:  // 18 (plug-controller frames), 49, 50 and unknown opcodes: only the reply matters
            break;
    }
}

}  // namespace

void Dispatch(const uint8_t* m, size_t length) {
    const Message message(m, length);
    const uint8_t opcode = message.opcode();
    if (opcode == op::kLoadSlot || opcode == op::kResetSlot) {
        // The device switched its parameters: release the sender, then read everything again. Never two
        // procedures at once: while one runs, the message only releases the sender.
        Link().replyEvent.Set();
        if (StartDelayReadUnlessSynchronizing()) Trace("Start thread:SynchronizeData\n");
        return;
    }
    Decode(message);
    Link().replyEvent.Set();
}

}  // namespace dsptune
