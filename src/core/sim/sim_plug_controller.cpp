/*
 * Plays a plug controller on two threads: callers pass in frames and get the immediate replies
 * back, while a timer thread sends what comes later. Handle carries out a request under the lock
 * and queues its callbacks through Later, ordered by due time; TimerLoop takes them out, applies
 * the state change attached to them and calls the deliver function with the lock released. One
 * mutex guards the nodes, levels, faults, keys and queue. Button, fault and delay settings are
 * read when a request arrives, so they have to be set before it.
 */
#include "core/sim/sim_plug_controller.h"

#include "core/link/opcodes.h"
#include "core/link/zwave_frame.h"
#include "core/plugs/plug_record.h"
#include "core/plugs/scene.h"

namespace dsptune {
namespace {

constexpr auto kCallbackDelay = std::chrono::milliseconds(10);
constexpr auto kReportDelay = std::chrono::milliseconds(50);
constexpr uint8_t kMaskBytes = 29;        // nodes 1..232
constexpr uint8_t kLearnedByDefault = 0;  // the infrared plug knows key 0 from the start

// The plug's own reports while an infrared key is learned or transmitted.
constexpr uint8_t kIrReady = 2, kIrLearned = 3, kIrTransmitted = 6, kIrTransmitFailed = 7;

// A frame of type with data, as the opcode-18 payload that carries it.
Bytes Message(uint8_t type, std::span<const uint8_t> data) {
    const Bytes frame = zwave::MakeFrame(data, type);
    // The length is cut to one byte, so the frame may not exceed 255 bytes.
    Bytes payload{op::kPlugFrame, uint8_t(frame.size())};
    payload.insert(payload.end(), frame.begin(), frame.end());
    return payload;
}

Bytes AckMessage() {
    // An acknowledgement is a single bare byte and not a frame, so it bypasses Message.
    return {op::kPlugFrame, 0x01, zwave::kAck};
}

// A node's report: application command [rx status, node, 3, Basic class, Report, value].
Bytes NodeReport(int node, uint8_t value) {
    return {zwave::kApplicationCommand, 0x00, uint8_t(node), 3, zwave::kBasicClass,
            zwave::kBasicReport,        value};
}

void PutRecord(std::array<uint8_t, kPlugMemorySize>& memory, int node, uint8_t kind, const char16_t* name) {
    const PlugRecordBytes record = EncodePlugRecord({kind, name});
    // Nothing checks the bounds here: the node's record has to lie wholly inside the memory.
    std::copy(record.begin(), record.end(), memory.begin() + PlugRecordAddress(node));
}

void PutScene(std::array<uint8_t, kPlugMemorySize>& memory, size_t scene, std::vector<SceneCommand> list) {
    SceneCommands commands{};
    // The list may not be longer than SceneCommands; places it does not fill stay zero.
    std::copy(list.begin(), list.end(), commands.begin());
    const SceneBytes bytes = EncodeScene(commands);
    std::copy(bytes.begin(), bytes.end(), memory.begin() + SceneAddress(scene));
}

}  // namespace

std::array<uint8_t, kPlugMemorySize> SimPlugMemory() {
    std::array<uint8_t, kPlugMemorySize> memory{};
    PutRecord(memory, kSimSwitchNode, uint8_t(PlugKind::kSwitch), u"开关1");
    PutRecord(memory, kSimDimmerNode, uint8_t(PlugKind::kDimmer), u"调压1");
    PutRecord(memory, kSimIrNode, kSimIrPlugKind, u"遥控1");
    // For the infrared plug the value is a command: kTransmitKeyBase itself transmits key 0, the
    // one known from the start.
    PutScene(memory, 0, {{kSimDimmerNode, 50}, {kSimIrNode, zwave::kTransmitKeyBase}});
    PutScene(memory, kPowerOnScene, {{kSimSwitchNode, 99}, {kSimDimmerNode, 99}});
    PutScene(memory, kPowerOffScene, {{kSimSwitchNode, 0}, {kSimDimmerNode, 0}});
    return memory;
}

SimPlugController::SimPlugController(std::function<void(const Bytes&)> deliver)
    : deliver_(std::move(deliver)),
      nodes_{kControllerNode, kSimSwitchNode, kSimDimmerNode, kSimIrNode},
      learnedKeys_{kLearnedByDefault} {
    // Started in the body, when the members are initialised, because TimerLoop uses the lock and
    // the queue at once.
    timer_ = std::thread([this] { TimerLoop(); });
}

SimPlugController::~SimPlugController() {
    {
        // Setting the flag under the lock keeps TimerLoop from missing the wake-up between its
        // test of the flag and its wait.
        std::lock_guard guard(lock_);
        stopping_ = true;
    }
    wake_.notify_all();
    // Waits for a delivery in progress; messages still queued are dropped. The controller must
    // therefore not be destroyed from inside deliver, where the thread would join itself.
    timer_.join();
}

std::vector<Bytes> SimPlugController::Handle(std::span<const uint8_t> frame) {
    // 01, L, type, data (L - 2 bytes), checksum; the checksum is not checked.
    if (frame.empty() || frame[0] != zwave::kFrameStart || frame.size() < 4) return {};
    // The claimed length is capped by what arrived: five bytes with L = 9 give min(7, 2) = 2 data
    // bytes. An L below 2 gives none, where the plain subtraction would wrap to a huge size.
    const size_t dataSize = std::min<size_t>(frame[1] >= 2 ? frame[1] - 2 : 0, frame.size() - 3);
    const std::span<const uint8_t> data = frame.subspan(3, dataSize);
    if (data.empty()) return {AckMessage()};
    // Held through the whole switch, because the helpers called below expect it.
    std::lock_guard guard(lock_);
    switch (data[0]) {
        case zwave::kNodeList:
            return {AckMessage(), NodeListResponse()};
        case zwave::kSendData:
            SendData(data);
            return {AckMessage(), Message(zwave::kResponseFrame, Bytes{zwave::kSendData, 0x01})};
        case zwave::kSetDefault:
            // The nodes go at once, before the callback is due; levels and learned keys stay. The
            // callback repeats the caller's id byte, or 0 if there was none.
            nodes_ = {kControllerNode};
            Later(kCallbackDelay, zwave::kSetDefault,
                  {zwave::kSetDefault, data.size() > 1 ? data[1] : uint8_t(0)});
            return {AckMessage()};
        case zwave::kRemoveNode:
            // A second byte of 0x05 stops the request: its queued messages vanish together with
            // their state changes, so a node whose removal is still pending stays in the network.
            if (data.size() > 1 && data[1] == 0x05)
                Cancel(zwave::kRemoveNode);
            else
                Exclude();
            return {AckMessage()};
        case zwave::kAddNode:
            if (data.size() > 1 && data[1] == 0x05)
                Cancel(zwave::kAddNode);
            else
                Include();
            return {AckMessage()};
        default:
            if (data.size() > 1 && data[1] == 0x05) Cancel(data[0]);
            return {AckMessage()};
    }
}

// 13 node 03 20 01 value 25 cb: delivered (callback status 0) to a present plug that answers; a plug
// that fails gets no acknowledgement (status 1), a silent one no callback.
void SimPlugController::SendData(std::span<const uint8_t> data) {
    // The callback id is read from data[7], so a shorter request has no effect beyond the replies
    // Handle returns.
    if (data.size() < 8) return;
    const int node = data[1];
    const uint8_t value = data[5], callback = data[7];
    // A node outside the network counts as failing, whatever fault was set for it.
    const SimPlugFault fault = nodes_.count(node) ? FaultOf(node) : SimPlugFault::kFails;
    if (fault == SimPlugFault::kSilent) return;
    const bool delivered = fault == SimPlugFault::kNone;
    Later(kCallbackDelay, zwave::kSendData, {zwave::kSendData, callback, uint8_t(delivered ? 0 : 1)});
    if (!delivered) return;
    // Other nodes store the value as their level right away, not when the callback goes out.
    if (node != kSimIrNode) {
        levels_[node] = value;
        return;
    }
    // Tested before the transmit range, so kLearnKeyBase has to be the higher of the two. The
    // value less the base is the key number; a value below both gets only the callback.
    if (value >= zwave::kLearnKeyBase) {
        Later(kReportDelay, zwave::kSendData, NodeReport(node, kIrReady));
        // The key counts as learned from the request on, so a transmission before the kIrLearned
        // report already succeeds.
        learnedKeys_.insert(value - zwave::kLearnKeyBase);
        Later(learnDelay_, zwave::kSendData, NodeReport(node, kIrLearned));
    } else if (value >= zwave::kTransmitKeyBase) {
        const bool known = learnedKeys_.count(value - zwave::kTransmitKeyBase) != 0;
        Later(kReportDelay, zwave::kSendData, NodeReport(node, known ? kIrTransmitted : kIrTransmitFailed));
    }
}

// Remove node: ready at once; when the pressed plug's button has been held, found and done with its
// node id (0 for a plug in no network), or failed.
void SimPlugController::Exclude() {
    const uint8_t id = zwave::kRemoveCallback;
    Later(kCallbackDelay, zwave::kRemoveNode, {zwave::kRemoveNode, id, zwave::kLearnReady, 0});
    // Copied now, so a later SetButtonPress does not alter an exclusion under way.
    const int node = pressedNode_;
    const SimPlugFault fault = FaultOf(node);
    if (fault == SimPlugFault::kSilent) return;
    // A failure set for node 0 is passed over here, while Include honours it.
    if (fault == SimPlugFault::kFails && node != 0) {
        Later(pressAfter_, zwave::kRemoveNode, {zwave::kRemoveNode, id, zwave::kFailed, 0});
        return;
    }
    Later(pressAfter_, zwave::kRemoveNode, {zwave::kRemoveNode, id, zwave::kNodeFound, 0});
    Later(pressAfter_, zwave::kRemoveNode, {zwave::kRemoveNode, id, zwave::kAddingSlave, uint8_t(node)});
    // The removal hangs on the last message, so Nodes() still lists the plug until that one is
    // due.
    Later(pressAfter_, zwave::kRemoveNode, {zwave::kRemoveNode, id, zwave::kDone, uint8_t(node)},
          [this, node] {
              if (node != kControllerNode) nodes_.erase(node);
          });
}

// Add node: ready at once; when the new plug's button has been held, found, adding and protocol done
// with the lowest free node id, or failed.
void SimPlugController::Include() {
    const uint8_t id = zwave::kAddCallback;
    Later(kCallbackDelay, zwave::kAddNode, {zwave::kAddNode, id, zwave::kLearnReady, 0});
    const SimPlugFault fault = FaultOf(pressedNode_);
    if (fault == SimPlugFault::kSilent) return;
    if (fault == SimPlugFault::kFails) {
        Later(pressAfter_, zwave::kAddNode, {zwave::kAddNode, id, zwave::kFailed, 0});
        return;
    }
    // The id is picked now but joins the set only with the last message. The upper limit ends the
    // search even when all ids are taken.
    int node = kFirstPlugNode;
    while (nodes_.count(node) && node < kLastPlugNode) ++node;
    Later(pressAfter_, zwave::kAddNode, {zwave::kAddNode, id, zwave::kNodeFound, 0});
    Later(pressAfter_, zwave::kAddNode, {zwave::kAddNode, id, zwave::kAddingSlave, uint8_t(node)});
    Later(pressAfter_, zwave::kAddNode, {zwave::kAddNode, id, zwave::kProtocolDone, uint8_t(node)},
          [this, node] { nodes_.insert(node); });
}

SimPlugFault SimPlugController::FaultOf(int node) const {
    const auto found = faults_.find(node);
    return found == faults_.end() ? SimPlugFault::kNone : found->second;
}

// The init-data response: version, capabilities, the 29-byte node bitmask, chip type and version.
Bytes SimPlugController::NodeListResponse() const {
    Bytes data{zwave::kNodeList, 0x05, 0x08, kMaskBytes};
    data.resize(data.size() + kMaskBytes);
    // Node n is bit (n - 1) % 8 of mask byte (n - 1) / 8, behind four header bytes. The starting
    // nodes 1, 5, 6 and 7 set 0x01, 0x10, 0x20 and 0x40, so data[4] is 0x71.
    for (int node : nodes_) data[4 + size_t(node - 1) / 8] |= uint8_t(1 << ((node - 1) % 8));
    data.push_back(0x05);
    data.push_back(0x00);
    return Message(zwave::kResponseFrame, data);
}

// Called with the lock held. Messages due at the same time keep their order.
void SimPlugController::Later(std::chrono::milliseconds after, uint8_t function, const Bytes& data,
                              std::function<void()> onDue) {
    pending_.emplace(Clock::now() + after,
                     Pending{function, Message(zwave::kRequestFrame, data), std::move(onDue)});
    // The new message may be due before the one the timer is waiting for, so the timer has to look
    // again.
    wake_.notify_all();
}

// Called with the lock held.
void SimPlugController::Cancel(uint8_t function) {
    std::erase_if(pending_, [function](const auto& p) { return p.second.function == function; });
}

void SimPlugController::TimerLoop() {
    std::unique_lock guard(lock_);
    // After either wait the loop starts over and looks at the front of the queue again, since
    // Later or Cancel may have changed it meanwhile and a wake-up may be spurious.
    while (!stopping_) {
        if (pending_.empty()) {
            wake_.wait(guard);
            continue;
        }
        const auto first = pending_.begin();
        if (Clock::now() < first->first) {
            wake_.wait_until(guard, first->first);
            continue;
        }
        const Bytes message = first->second.message;
        // Run before delivery, so a receiver that asks for Nodes() on this message finds the
        // change made.
        if (first->second.onDue) first->second.onDue();
        pending_.erase(first);
        // Released so that deliver may call back into the controller without a deadlock. The entry
        // is already erased, so Cancel can no longer stop this message.
        guard.unlock();
        deliver_(message);
        guard.lock();
    }
}

void SimPlugController::SetButtonPress(int node, std::chrono::milliseconds after) {
    std::lock_guard guard(lock_);
    pressedNode_ = node;
    pressAfter_ = after;
}

void SimPlugController::SetPlugFault(int node, SimPlugFault fault) {
    std::lock_guard guard(lock_);
    faults_[node] = fault;
}

void SimPlugController::SetLearnDelay(std::chrono::milliseconds delay) {
    std::lock_guard guard(lock_);
    learnDelay_ = delay;
}

std::vector<int> SimPlugController::Nodes() const {
    std::lock_guard guard(lock_);
    return {nodes_.begin(), nodes_.end()};
}

uint8_t SimPlugController::Level(int node) const {
    std::lock_guard guard(lock_);
    const auto found = levels_.find(node);
    // A result of 0 stands both for a level of 0 and for a node never set.
    return found == levels_.end() ? 0 : found->second;
}

bool SimPlugController::KeyLearned(int key) const {
    std::lock_guard guard(lock_);
    return learnedKeys_.count(key) != 0;
}

}  // namespace dsptune
