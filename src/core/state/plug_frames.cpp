#include "core/state/plug_frames.h"

#include <algorithm>
#include <thread>

#include "core/link/trace.h"
#include "core/link/zwave_frame.h"
#include "core/state/session.h"

namespace dsptune {
namespace {

// Positions in the inbound message, counted from m[0] (the report id or channel byte).
constexpr size_t kFrameType = 3;  // 0x01 a frame, 0x06 an acknowledgement
constexpr size_t kFunction = 6;
constexpr size_t kParam1 = 7;
constexpr size_t kParam2 = 8;
constexpr size_t kParam3 = 9;
constexpr size_t kNodeMask = 10;  // node-list reply: bitmask bytes from here, their count at kParam3
constexpr size_t kMaxMaskBytes = (kNodeCount + 6) / 8;  // 29: nodes 1..232

constexpr size_t kFrameLength = 4;  // L: the frame's bytes after it, its checksum last

// The received bytes up to the frame's checksum: neither the checksum nor what follows the frame in
// the report is read as a parameter.
class Frame {
  public:
    Frame(const uint8_t* m, size_t length)
        : m_(m), length_(length > kFrameLength ? std::min(length, kFrameLength + m[kFrameLength]) : length) {}
    bool Has(size_t position) const { return position < length_; }
    uint8_t operator[](size_t position) const { return Has(position) ? m_[position] : 0; }

  private:
    const uint8_t* m_;
    size_t length_;
};

void Post(Session& session, uint8_t function, uint32_t value) {
    if (SessionEvents* events = session.events()) events->PlugEvent(function, value);
}

void Complete(PlugState& plugs) {
    plugs.completion.store(1);
}

void OnNodeList(PlugState& plugs, const Frame& f) {
    plugs.nodes.Clear();
    const size_t maskBytes = std::min<size_t>(f[kParam3], kMaxMaskBytes);
    for (size_t i = 0; i < maskBytes && f.Has(kNodeMask + i); ++i)
        for (int j = 0; j < 8; ++j)
            if (f[kNodeMask + i] >> j & 1) plugs.nodes.SetPresent(int(i * 8) + j + 1, true);
    plugs.nodeListArrived.store(1);
}

// [rx status, node, L, command (L bytes)]: the command's last byte is the node's value.
void OnApplicationCommand(Session& session, const Frame& f) {
    const int node = f[kParam2];
    const size_t last = kParam3 + f[kParam3];
    if (!IsNode(node) || f[kParam3] == 0 || !f.Has(last)) return;
    const uint8_t value = f[last];
    session.plugs.nodes.SetLastValue(node, value);
    Post(session, zwave::kApplicationCommand, PlugEventValue(uint32_t(node), value));
    Complete(session.plugs);
}

void OnSendData(Session& session, const Frame& f) {
    if (!f.Has(kParam2)) return;  // the request's response [13, accepted], no callback
    const uint8_t id = f[kParam1], status = f[kParam2];
    if (status == zwave::kTransmitOk) {
        if (id != zwave::kIrCallback) Complete(session.plugs);
        Post(session, zwave::kSendData, PlugEventValue(id, 0));
    } else if (status == zwave::kTransmitNoAck) {
        Complete(session.plugs);
        Post(session, zwave::kSendData, PlugEventValue(id, 1));
    }
}

void OnAddNode(Session& session, const Frame& f) {
    if (!f.Has(kParam2)) return;
    const uint8_t status = f[kParam2];
    switch (status) {
        case zwave::kLearnReady:
        case zwave::kNodeFound:
        case zwave::kFailed:
            Post(session, zwave::kAddNode, status);
            break;
        case zwave::kProtocolDone: {
            const int node = f[kParam3];
            if (!f.Has(kParam3) || !IsNode(node)) break;
            session.plugs.nodes.SetPresent(node, true);
            session.plugs.memory.SetRecord(node, session.plugs.addTemplate());
            Post(session, zwave::kAddNode, PlugEventValue(uint32_t(node), status));
            break;
        }
        default:
            break;
    }
}

void OnRemoveNode(Session& session, const Frame& f) {
    if (!f.Has(kParam2)) return;
    const uint8_t status = f[kParam2];
    if (status != zwave::kDone) {
        Post(session, zwave::kRemoveNode, status);
        return;
    }
    if (!f.Has(kParam3)) return;
    const int node = f[kParam3];
    Trace("REMOVE ID= %d\n", node);
    if (node != 0) session.plugs.nodes.SetPresent(node, false);
    Post(session, zwave::kRemoveNode, PlugEventValue(uint32_t(node), status));
}

}  // namespace

void ZWaveReadMemFunc(PlugState& plugs, size_t address, std::span<const uint8_t> data) {
    if (!plugs.memory.StoreReply(address, data)) Trace("ZWaveReadMemFunc over range");
}

void HandlePlugFrame(Session& session, const uint8_t* m, size_t length) {
    const Frame f(m, length);
    if (!f.Has(kFrameType) || f[kFrameType] == zwave::kAck) return;
    send_zwave_ack(session.transport());
    std::this_thread::sleep_for(session.plugs.waits.ackPause);
    if (!f.Has(kFunction)) return;
    switch (f[kFunction]) {
        case zwave::kNodeList:
            OnNodeList(session.plugs, f);
            break;
        case zwave::kApplicationCommand:
            OnApplicationCommand(session, f);
            break;
        case zwave::kSendData:
            OnSendData(session, f);
            break;
        case zwave::kSetDefault:
            Post(session, zwave::kSetDefault, 0);
            Complete(session.plugs);
            break;
        case zwave::kAddNode:
            OnAddNode(session, f);
            break;
        case zwave::kRemoveNode:
            OnRemoveNode(session, f);
            break;
        default:
            break;
    }
}

}  // namespace dsptune
