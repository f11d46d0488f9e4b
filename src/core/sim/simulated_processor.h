#pragma once
// A processor model that answers device payloads as the processor does: the parameter image, four mode
// slots, identity, machine settings, remote block with simulated key learning, a moving status report,
// the plug memory and the plug controller behind it. It backs the in-process HID device, the TCP server and
// fault injection in tests.
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/link/codec.h"
#include "core/sim/sim_plug_controller.h"
#include "core/state/device_state.h"

namespace dsptune {

// Payloads the processor keeps in its record by default: more than any one conversation of the
// editor or the command-line tool sends, and a bound on the memory of a long-running processor.
inline constexpr size_t kSimDefaultRecordLimit = 4096;

struct SimOptions {
    std::string model = "ROWAN";
    uint32_t protocolVersion = 20;
    // The device extras of the protocol-version reply (extras[0] 0x55: the input settings window).
    std::array<uint8_t, kDeviceExtrasSize> extras{};
    uint32_t seed = 1;
    // The record holds the most recent recordLimit payloads received; 0 records nothing.
    size_t recordLimit = kSimDefaultRecordLimit;
    // A plug controller behind the processor (SimPlugController); without one, plug-controller frames
    // go unanswered and the plug memory starts empty.
    bool plugController = true;
};

enum class SimFault {
    kNone,
    kSilent,   // receives and records, answers nothing
    kGarbage,  // answers with bytes that are no valid message
    kDrop,     // the transport around it drops the connection on the next payload
};

inline constexpr int kSimSlotCount = 4;
// The version texts the processor reports (opcodes 126 and 129).
inline constexpr char kSimDspVersion[] = "2017-05-20";
inline constexpr char kSimMcuVersion[] = "2017-06-12";

class SimulatedProcessor {
  public:
    explicit SimulatedProcessor(SimOptions options = {});
    ~SimulatedProcessor();
    SimulatedProcessor(const SimulatedProcessor&) = delete;
    SimulatedProcessor& operator=(const SimulatedProcessor&) = delete;

    // Handles one device payload (opcode first) and returns its replies in order (opcode first).
    std::vector<Bytes> Handle(std::span<const uint8_t> payload);

    // Messages the processor sends on its own later (a learned remote key). The sink is called from
    // the processor's timer thread; once this returns, the previous sink is no longer being called.
    void SetUnsolicitedSink(std::function<void(const Bytes&)> sink);

    // Each payload's answer is held back this long before Handle returns it, as by a processor that
    // takes that long to reply (0, the default, answers at once). Unsolicited messages are not delayed.
    void SetReplyDelay(std::chrono::milliseconds delay);

    // The code the simulated remote control sends for key (1..25); 0x3E + key unless set.
    void SetRemoteCode(int key, uint8_t code);
    // Whether the simulated user presses the key being learned (the default); without, every learn
    // waits until it is cancelled.
    void SetKeyPresses(bool pressed);

    void SetFault(SimFault fault);
    SimFault fault() const;
    void SetProtocolVersion(uint32_t version);

    // Called with every payload received, in order, before it is answered (on the caller's thread).
    void SetReceiveObserver(std::function<void(const Bytes&)> observer);

    // The payloads received (the most recent SimOptions::recordLimit of them), in order.
    std::vector<Bytes> Received() const;
    void ClearReceived();

    Image image() const;
    Image slotImage(int slot) const;
    int currentSlot() const;
    std::array<uint8_t, kMachineSettingsSize> machineSettings() const;
    std::array<uint8_t, kRemoteBlockSize> remoteBlock() const;
    std::array<uint8_t, kPlugMemorySize> plugMemory() const;
    // The plug controller, nullptr when the processor has none.
    SimPlugController* plugController();

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace dsptune
