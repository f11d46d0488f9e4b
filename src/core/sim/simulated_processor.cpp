#include "core/sim/simulated_processor.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <random>
#include <string_view>
#include <thread>
#include <utility>

#include "core/link/opcodes.h"
#include "core/sim/sim_status.h"
#include "core/state/default_image.h"
#include "core/state/image_walk.h"

namespace dsptune {
namespace {

using Clock = std::chrono::steady_clock;

// How long the simulated user takes to press the key being learned.
constexpr auto kLearnDelay = std::chrono::milliseconds(300);
constexpr int kRemoteKeys = 25;
// Unless told otherwise, the simulated remote control sends code 0x3E + k for its key k.
constexpr uint8_t kLearnedCodeBase = 0x3E;
constexpr uint8_t kLearnedCodeByte = 0;  // byte 0 of the remote block, reported with every learned key
constexpr size_t kRemoteReadSize = 16;   // opcode 98 reports block bytes 0..15

constexpr size_t kPitchByte = 2003;              // last byte of module 4 address 21: pitch + 5
constexpr size_t kMaxText = kMaxUsbPayload - 2;  // opcode, text, terminating zero
constexpr size_t kGarbageSize = 8;

Image FactoryImage() {
    Image image{};
    BuildDefaultImage(image);
    return image;
}

std::array<uint8_t, kMachineSettingsSize> FactoryMachineSettings() {
    std::array<uint8_t, kMachineSettingsSize> settings{};
    settings[kMaxMicVolumeByte] = 99;
    settings[kMaxMusicVolumeByte] = 99;
    return settings;
}

// Argument i of a payload, or -1 when the payload is too short to carry it.
int Arg(std::span<const uint8_t> payload, size_t i) {
    return i < payload.size() ? payload[i] : -1;
}

bool IsSlot(int slot) {
    return slot >= 0 && slot < kSimSlotCount;
}

// A block request [opcode, high, low, n, data]. data holds only the bytes the payload really carries.
struct Block {
    size_t address = 0;
    size_t length = 0;
    std::span<const uint8_t> data;
};

bool ParseBlock(std::span<const uint8_t> payload, Block& block) {
    if (payload.size() < 4) return false;
    block.address = GetU16(&payload[1]);
    block.length = payload[3];
    block.data = payload.subspan(4, std::min(block.length, payload.size() - 4));
    return true;
}

// Stores a block write into memory[0..end), cutting what would run past end.
void WriteBlockInto(std::span<uint8_t> memory, size_t end, const Block& block) {
    if (block.address >= end) return;
    const size_t n = std::min(block.data.size(), end - block.address);
    std::copy_n(block.data.begin(), n, memory.begin() + block.address);
}

// The block reply [opcode, high, low, n, data] for a read of memory[0..end); a read past end returns
// the bytes that exist, none when it starts beyond, and never more than one report holds.
Bytes ReadBlockFrom(uint8_t opcode, std::span<const uint8_t> memory, size_t end, const Block& block) {
    const size_t available = block.address < end ? end - block.address : 0;
    const size_t n = std::min({block.length, available, kMaxBlockData});
    return MakeBlock(opcode, uint16_t(block.address), memory.subspan(std::min(block.address, end), n));
}

std::array<uint8_t, kRemoteKeys + 1> FactoryRemoteCodes() {
    std::array<uint8_t, kRemoteKeys + 1> codes{};
    for (int k = 1; k <= kRemoteKeys; ++k) codes[size_t(k)] = uint8_t(kLearnedCodeBase + k);
    return codes;
}

Bytes TextReply(uint8_t opcode, std::string_view text) {
    Bytes reply{opcode};
    const std::string_view cut = text.substr(0, std::min(text.size(), kMaxText));
    reply.insert(reply.end(), cut.begin(), cut.end());
    reply.push_back(0);
    return reply;
}

}  // namespace

struct SimulatedProcessor::State {
    explicit State(SimOptions o) : options(std::move(o)), status(options.seed), garbage(options.seed) {}

    std::vector<Bytes> Answer(std::span<const uint8_t> payload);
    Bytes Garbage();
    Bytes WriteDsp(std::span<const uint8_t> payload);
    Bytes SlotCommand(uint8_t opcode, int slot);
    Bytes Learn(int key);
    void ResetMachine();
    void TimerLoop();
    void Deliver(const Bytes& message);
    void Record(std::span<const uint8_t> payload);

    SimOptions options;
    mutable std::mutex lock;  // everything below except the sink
    SimFault fault = SimFault::kNone;
    std::chrono::milliseconds replyDelay{0};
    std::deque<Bytes> received;  // at most options.recordLimit
    std::function<void(const Bytes&)> receiveObserver;
    const Image factory = FactoryImage();
    Image image = factory;  // bytes 0..1421 are also the processor's EQ block
    std::array<Image, kSimSlotCount> slots{factory, factory, factory, factory};
    int slot = 0;
    std::array<uint8_t, kMachineSettingsSize> machine = FactoryMachineSettings();
    std::array<uint8_t, kRemoteBlockSize> remote{};
    std::array<uint8_t, kPlugMemorySize> plug = options.plugController ? SimPlugMemory() : decltype(plug){};
    SimStatus status;
    std::mt19937 garbage;

    int learnKey = 0;  // the key being learned, 0 for none
    std::array<uint8_t, kRemoteKeys + 1> remoteCodes = FactoryRemoteCodes();  // by key number
    bool keyPresses = true;
    Clock::time_point learnDue;
    bool stopping = false;
    std::condition_variable timerWake;
    std::thread timer;

    std::mutex sinkLock;  // held while the sink runs, so replacing it waits for a call in flight
    std::function<void(const Bytes&)> sink;
    // Last: destroyed (its timer thread joined) before the sink it delivers to.
    std::unique_ptr<SimPlugController> plugController;
};

std::vector<Bytes> SimulatedProcessor::State::Answer(std::span<const uint8_t> payload) {
    const uint8_t opcode = payload[0];
    Block block;
    switch (opcode) {
        case op::kSelectSlot:
        case op::kStoreSlot:
        case op::kLoadSlot:
        case op::kResetSlot:
            return {SlotCommand(opcode, Arg(payload, 1))};
        case op::kGetSlot:
            return {{opcode, uint8_t(slot)}};
        case op::kDspWrite:
            return {WriteDsp(payload)};
        case op::kStatus: {
            const StatusReport::Bytes report = status.Next(image[kPitchByte]);
            Bytes reply{opcode};
            reply.insert(reply.end(), report.begin(), report.end());
            return {reply};
        }
        case op::kPlugFrame:  // [18, length, frame]
            if (!plugController || payload.size() < 3) return {};
            return plugController->Handle(
                payload.subspan(2, std::min<size_t>(payload[1], payload.size() - 2)));
        case op::kPlugWrite:
            if (ParseBlock(payload, block)) WriteBlockInto(plug, plug.size(), block);
            return {{opcode}};
        case op::kPlugRead:
            if (!ParseBlock(payload, block)) return {{opcode}};
            return {ReadBlockFrom(opcode, plug, plug.size(), block)};
        case op::kImageRead:
            if (!ParseBlock(payload, block)) return {{opcode}};
            return {ReadBlockFrom(opcode, image, image.size(), block)};
        case op::kImageWrite:
            if (ParseBlock(payload, block)) WriteBlockInto(image, image.size(), block);
            return {{opcode}};
        case op::kEqBlockWrite:
            if (ParseBlock(payload, block)) WriteBlockInto(image, kEqBlockSize, block);
            return {{opcode}};
        case op::kEqBlockRead:
            if (!ParseBlock(payload, block)) return {{opcode}};
            return {ReadBlockFrom(opcode, image, kEqBlockSize, block)};
        case op::kLearnKey: {
            Bytes reply = Learn(Arg(payload, 1));
            if (reply.empty()) return {};
            return {reply};
        }
        case op::kCancelLearn:
            learnKey = 0;
            return {{opcode}};
        case op::kReadRemote: {
            Bytes reply{opcode};
            reply.insert(reply.end(), remote.begin(), remote.begin() + kRemoteReadSize);
            return {reply};
        }
        case op::kWriteRemote:
            std::copy_n(payload.begin() + 1, std::min(remote.size(), payload.size() - 1), remote.begin());
            return {{opcode}};
        case op::kResetMachine:
            if (Arg(payload, 1) == op::kResetMachineKey) ResetMachine();
            return {{opcode}};
        case op::kDspVersion:
            return {TextReply(opcode, kSimDspVersion)};
        case op::kModelName:
            return {TextReply(opcode, options.model)};
        case op::kMcuVersion:
            return {TextReply(opcode, kSimMcuVersion)};
        case op::kProtocolVersion: {
            // [127, version, unused, six device extras].
            Bytes reply{opcode, uint8_t(options.protocolVersion), 0};
            reply.insert(reply.end(), options.extras.begin(), options.extras.end());
            return {reply};
        }
        case op::kPcLeaving:
            return {};
        case op::kWriteMachine:
            std::copy_n(payload.begin() + 1, std::min(machine.size(), payload.size() - 1), machine.begin());
            return {{opcode}};
        case op::kReadMachine: {
            Bytes reply{opcode};
            reply.insert(reply.end(), machine.begin(), machine.end());
            return {reply};
        }
        default:
            return {{opcode}};
    }
}

Bytes SimulatedProcessor::State::Garbage() {
    // 0xFF is no opcode the processor sends; the rest is noise.
    Bytes junk{0xFF};
    while (junk.size() < kGarbageSize) junk.push_back(uint8_t(garbage()));
    return junk;
}

// [9, 0, module, address, n, n words]: stored when the image holds a record of that module, address
// and count; the processor echoes opcode 9 either way (biquad coefficients have no image record).
Bytes SimulatedProcessor::State::WriteDsp(std::span<const uint8_t> payload) {
    if (payload.size() >= 5) {
        const uint8_t module = payload[2], address = payload[3], count = payload[4];
        const std::vector<DspRecordRef> records = WalkDspRecords(image);
        const DspRecordRef* record = FindDspRecord(records, module, address);
        if (record && record->count == count && payload.size() >= 5 + 4 * size_t(count))
            std::copy_n(payload.begin() + 5, 4 * size_t(count), image.begin() + record->wordOffset());
    }
    return {op::kDspWrite};
}

// 3 selects a slot, 4 stores the image into it, 5 loads it, 6 restores its factory parameters and
// loads them (the PC has made that slot current and re-reads everything).
Bytes SimulatedProcessor::State::SlotCommand(uint8_t opcode, int s) {
    if (!IsSlot(s)) return {opcode};
    switch (opcode) {
        case op::kSelectSlot:
            slot = s;
            break;
        case op::kStoreSlot:
            slots[s] = image;
            break;
        case op::kLoadSlot:
            image = slots[s];
            slot = s;
            break;
        case op::kResetSlot:
            slots[s] = factory;
            image = factory;
            slot = s;
            break;
    }
    return {opcode};
}

// The answer to opcode 96 is the learned key itself, [96, c, k, code], sent once the simulated user
// has pressed the key: an earlier opcode-96 message would be taken by the PC as the learned code.
Bytes SimulatedProcessor::State::Learn(int key) {
    if (key < 1 || key > kRemoteKeys) return {op::kLearnKey};
    learnKey = key;
    learnDue = Clock::now() + kLearnDelay;
    timerWake.notify_all();
    return {};
}

void SimulatedProcessor::State::ResetMachine() {
    image = factory;
    slots.fill(factory);
    slot = 0;
    machine = FactoryMachineSettings();
    learnKey = 0;
}

void SimulatedProcessor::State::TimerLoop() {
    std::unique_lock guard(lock);
    while (!stopping) {
        if (learnKey == 0 || !keyPresses) {
            timerWake.wait(guard);
            continue;
        }
        if (Clock::now() < learnDue) {
            timerWake.wait_until(guard, learnDue);
            continue;
        }
        const uint8_t key = uint8_t(std::exchange(learnKey, 0));
        const uint8_t code = remoteCodes[key];
        remote[0] = kLearnedCodeByte;
        remote[key] = code;
        const bool silent = fault == SimFault::kSilent;
        guard.unlock();
        if (!silent) Deliver({op::kLearnKey, kLearnedCodeByte, key, code});
        guard.lock();
    }
}

void SimulatedProcessor::State::Deliver(const Bytes& message) {
    std::lock_guard guard(sinkLock);
    if (sink) sink(message);
}

// Called with the lock held.
void SimulatedProcessor::State::Record(std::span<const uint8_t> payload) {
    if (options.recordLimit == 0) return;
    if (received.size() == options.recordLimit) received.pop_front();
    received.emplace_back(payload.begin(), payload.end());
}

SimulatedProcessor::SimulatedProcessor(SimOptions options)
    : state_(std::make_unique<State>(std::move(options))) {
    state_->timer = std::thread([state = state_.get()] { state->TimerLoop(); });
    if (state_->options.plugController)
        state_->plugController = std::make_unique<SimPlugController>(
            [state = state_.get()](const Bytes& m) { state->Deliver(m); });
}

SimulatedProcessor::~SimulatedProcessor() {
    {
        std::lock_guard guard(state_->lock);
        state_->stopping = true;
    }
    state_->timerWake.notify_all();
    state_->timer.join();
}

std::vector<Bytes> SimulatedProcessor::Handle(std::span<const uint8_t> payload) {
    std::vector<Bytes> replies;
    std::chrono::milliseconds delay;
    {
        std::lock_guard guard(state_->lock);
        state_->Record(payload);
        if (state_->receiveObserver) state_->receiveObserver(Bytes(payload.begin(), payload.end()));
        if (payload.empty()) return {};
        switch (state_->fault) {
            case SimFault::kNone:
                replies = state_->Answer(payload);
                break;
            case SimFault::kGarbage:
                replies = {state_->Garbage()};
                break;
            case SimFault::kSilent:
            case SimFault::kDrop:
                break;
        }
        delay = state_->replyDelay;
    }
    if (!replies.empty() && delay.count() > 0) std::this_thread::sleep_for(delay);
    return replies;
}

void SimulatedProcessor::SetReplyDelay(std::chrono::milliseconds delay) {
    std::lock_guard guard(state_->lock);
    state_->replyDelay = delay;
}

void SimulatedProcessor::SetUnsolicitedSink(std::function<void(const Bytes&)> sink) {
    std::lock_guard guard(state_->sinkLock);
    state_->sink = std::move(sink);
}

void SimulatedProcessor::SetRemoteCode(int key, uint8_t code) {
    std::lock_guard guard(state_->lock);
    if (key >= 1 && key <= kRemoteKeys) state_->remoteCodes[size_t(key)] = code;
}

void SimulatedProcessor::SetKeyPresses(bool pressed) {
    {
        std::lock_guard guard(state_->lock);
        state_->keyPresses = pressed;
    }
    state_->timerWake.notify_all();
}

void SimulatedProcessor::SetFault(SimFault fault) {
    std::lock_guard guard(state_->lock);
    state_->fault = fault;
}

SimFault SimulatedProcessor::fault() const {
    std::lock_guard guard(state_->lock);
    return state_->fault;
}

void SimulatedProcessor::SetProtocolVersion(uint32_t version) {
    std::lock_guard guard(state_->lock);
    state_->options.protocolVersion = version;
}

void SimulatedProcessor::SetReceiveObserver(std::function<void(const Bytes&)> observer) {
    std::lock_guard guard(state_->lock);
    state_->receiveObserver = std::move(observer);
}

std::vector<Bytes> SimulatedProcessor::Received() const {
    std::lock_guard guard(state_->lock);
    return {state_->received.begin(), state_->received.end()};
}

void SimulatedProcessor::ClearReceived() {
    std::lock_guard guard(state_->lock);
    state_->received.clear();
}

Image SimulatedProcessor::image() const {
    std::lock_guard guard(state_->lock);
    return state_->image;
}

Image SimulatedProcessor::slotImage(int slot) const {
    std::lock_guard guard(state_->lock);
    return IsSlot(slot) ? state_->slots[slot] : Image{};
}

int SimulatedProcessor::currentSlot() const {
    std::lock_guard guard(state_->lock);
    return state_->slot;
}

std::array<uint8_t, kMachineSettingsSize> SimulatedProcessor::machineSettings() const {
    std::lock_guard guard(state_->lock);
    return state_->machine;
}

std::array<uint8_t, kRemoteBlockSize> SimulatedProcessor::remoteBlock() const {
    std::lock_guard guard(state_->lock);
    return state_->remote;
}

SimPlugController* SimulatedProcessor::plugController() {
    return state_->plugController.get();
}

std::array<uint8_t, kPlugMemorySize> SimulatedProcessor::plugMemory() const {
    std::lock_guard guard(state_->lock);
    return state_->plug;
}

}  // namespace dsptune
