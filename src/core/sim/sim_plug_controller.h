#pragma once
// The simulated processor's plug controller: node 1 with a switch plug at node 5, a dimmer at node 6
// and an infrared plug at node 7. It answers the tunnelled frames as the controller module does — an
// acknowledgement, the response, and later the callbacks and the plugs' own reports — including
// exclusion and inclusion driven by a simulated press of a plug's button (3 s unless set otherwise).
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <span>
#include <thread>
#include <vector>

#include "core/link/codec.h"
#include "core/state/plug_state.h"

namespace dsptune {

inline constexpr int kSimSwitchNode = 5;
inline constexpr int kSimDimmerNode = 6;
inline constexpr int kSimIrNode = 7;
inline constexpr uint8_t kSimIrPlugKind = 3;  // neither switch nor dimmer: the plug windows leave it be

// How a plug behaves: answers, reports failure (no acknowledgement to a Basic Set, status 7 when its
// button is pressed during an exclusion or inclusion), or stays silent (no callback at all).
enum class SimPlugFault { kNone, kFails, kSilent };

// The plug records and scenes the simulated processor's plug memory starts with.
std::array<uint8_t, kPlugMemorySize> SimPlugMemory();

class SimPlugController {
  public:
    // deliver receives every later message, as an opcode-18 payload [0x12, length, frame], on the
    // controller's timer thread.
    explicit SimPlugController(std::function<void(const Bytes&)> deliver);
    ~SimPlugController();
    SimPlugController(const SimPlugController&) = delete;
    SimPlugController& operator=(const SimPlugController&) = delete;

    // The frame of one opcode-18 payload; returns the immediate replies as opcode-18 payloads.
    std::vector<Bytes> Handle(std::span<const uint8_t> frame);

    // Which plug the simulated user presses during an exclusion or inclusion (its node id; 0 for a
    // plug that belongs to no network) and how long after the request the press completes.
    void SetButtonPress(int node, std::chrono::milliseconds after);
    void SetPlugFault(int node, SimPlugFault fault);
    // How long a plug takes to report a learned infrared key after the learn request.
    void SetLearnDelay(std::chrono::milliseconds delay);

    std::vector<int> Nodes() const;  // the network's nodes, ascending
    uint8_t Level(int node) const;   // the last Basic Set value of a switch or dimmer
    bool KeyLearned(int key) const;  // of the infrared plug

  private:
    struct Pending {
        uint8_t function;  // the request it answers, for stop frames
        Bytes message;
        std::function<void()> onDue;  // what the message makes true, run with the lock held
    };
    using Clock = std::chrono::steady_clock;

    // Called with the lock held: data (function id first) goes out as a request frame after the wait.
    void Later(std::chrono::milliseconds after, uint8_t function, const Bytes& data,
               std::function<void()> onDue = {});
    void Cancel(uint8_t function);
    void SendData(std::span<const uint8_t> data);
    void Exclude();
    void Include();
    SimPlugFault FaultOf(int node) const;
    Bytes NodeListResponse() const;
    void TimerLoop();

    std::function<void(const Bytes&)> deliver_;
    mutable std::mutex lock_;
    std::condition_variable wake_;
    std::multimap<Clock::time_point, Pending> pending_;
    bool stopping_ = false;
    std::set<int> nodes_;
    std::map<int, uint8_t> levels_;
    std::map<int, SimPlugFault> faults_;
    std::set<int> learnedKeys_;
    int pressedNode_ = 0;
    std::chrono::milliseconds pressAfter_{3000};
    std::chrono::milliseconds learnDelay_{300};
    std::thread timer_;
};

}  // namespace dsptune
