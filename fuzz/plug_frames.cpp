// Inbound plug-controller frames: each message ([length, bytes] in the input) is the body after the
// channel byte 0x80 and opcode 18, dispatched as the TCP reader does. Only the node table, the flags the
// plug workers poll and, for an added node, that node's record of the plug memory may change: the node
// list sets the table, an added node becomes present with the add template as its record, a removed one
// absent, a node's report sets that node's last value.
#include "core/link/opcodes.h"
#include "core/link/zwave_frame.h"
#include "core/state/dispatcher.h"
#include "core/state/session.h"
#include "fuzz/fuzz_support.h"

namespace {

using namespace dsptune;

// Positions in the dispatched message [0x80, 18, frame length, frame].
constexpr size_t kFrameType = 3, kFrameLength = 4, kFunction = 6, kStatus = 8, kNodeParam = 9,
                 kReportNode = 8;

struct PlugMirror {
    std::array<uint8_t, kNodeCount> presence, lastValue;
    std::array<uint8_t, kPlugMemorySize> memory;
    int completion, nodeListArrived;
    bool addMode, synchronised;
    PlugRecordBytes addTemplate;

    explicit PlugMirror(const PlugState& p)
        : memory(p.memory.Snapshot()),
          completion(p.completion),
          nodeListArrived(p.nodeListArrived),
          addMode(p.addMode),
          synchronised(p.synchronised),
          addTemplate(p.addTemplate()) {
        for (int n = 0; n < kNodeCount; ++n)
            presence[size_t(n)] = p.nodes.presence(n), lastValue[size_t(n)] = p.nodes.lastValue(n);
    }
};

// The nodes whose entry in a differs from b's.
std::vector<int> Changed(const std::array<uint8_t, kNodeCount>& a, const std::array<uint8_t, kNodeCount>& b) {
    std::vector<int> nodes;
    if (a == b) return nodes;
    for (int n = 0; n < kNodeCount; ++n)
        if (a[size_t(n)] != b[size_t(n)]) nodes.push_back(n);
    return nodes;
}

void Check(const Bytes& m, const PlugMirror& was, const PlugMirror& now) {
    // The frame ends before its checksum, as its length byte says, or with the message.
    const size_t end =
        m.size() > kFrameLength ? std::min(m.size(), kFrameLength + m[kFrameLength]) : m.size();
    const auto at = [&](size_t i) { return i < end ? m[i] : uint8_t(0); };
    const bool handled = end > kFunction && at(kFrameType) != zwave::kAck;
    const uint8_t function = handled ? at(kFunction) : 0;
    const int node = at(kNodeParam);

    // Flags are only ever raised by the reader; the rest of the plug state is the workers'.
    FUZZ_CHECK(now.completion >= was.completion && now.nodeListArrived >= was.nodeListArrived);
    FUZZ_CHECK(now.nodeListArrived == was.nodeListArrived || function == zwave::kNodeList);
    FUZZ_CHECK(now.addMode == was.addMode && now.synchronised == was.synchronised);
    FUZZ_CHECK(now.addTemplate == was.addTemplate);

    const std::vector<int> presence = Changed(was.presence, now.presence);
    if (function == zwave::kNodeList) {
        FUZZ_CHECK(now.nodeListArrived == 1);
        FUZZ_CHECK(now.presence[0] == 0);  // the mask starts at node 1
    } else if (function == zwave::kAddNode && at(kStatus) == zwave::kProtocolDone && !presence.empty()) {
        FUZZ_CHECK(presence == std::vector<int>{node} && now.presence[size_t(node)] != 0);
    } else if (function == zwave::kRemoveNode && at(kStatus) == zwave::kDone && !presence.empty()) {
        FUZZ_CHECK(presence == std::vector<int>{node} && now.presence[size_t(node)] == 0);
    } else {
        FUZZ_CHECK(presence.empty());
    }

    const std::vector<int> values = Changed(was.lastValue, now.lastValue);
    FUZZ_CHECK(values.empty() || (function == zwave::kApplicationCommand && values.size() == 1 &&
                                  values[0] == at(kReportNode)));

    // The plug memory: the added node's record, which then holds the add template.
    const bool added = function == zwave::kAddNode && at(kStatus) == zwave::kProtocolDone &&
                       end > kNodeParam && IsNode(node);
    const size_t from = added ? PlugRecordAddress(node) : 0, to = added ? from + kPlugRecordSize : 0;
    FUZZ_CHECK(fuzz::SameOutside(was.memory, now.memory, from, to));
    if (added)
        FUZZ_CHECK(std::equal(now.addTemplate.begin(), now.addTemplate.end(),
                              now.memory.begin() + std::ptrdiff_t(from)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Session session;
    session.plugs.waits.ackPause = std::chrono::milliseconds(0);
    // A template unlike the zero records, so that a record it fills shows.
    PlugRecordBytes marked;
    marked.fill(0xA5);
    session.plugs.SetAddTemplate(marked);
    for (std::span<const uint8_t> body : fuzz::LengthPrefixed({data, size})) {
        Bytes m = {kChannelPlug, op::kPlugFrame};
        m.insert(m.end(), body.begin(), body.end());
        const PlugMirror was(session.plugs);
        Dispatch(session, m.data(), m.size());
        Check(m, was, PlugMirror(session.plugs));
    }
    return 0;
}
