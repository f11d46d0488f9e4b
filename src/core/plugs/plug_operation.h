#pragma once
// What one plug event (PlugEvent) means for the plug operation in progress — adding, removing,
// switching or dimming a plug, learning or transmitting an infrared key — for the editor's operation
// dialog and the CLI alike. OnPlugEvent also takes the steps the event calls for on the device and on
// the IR key files; the caller shows the result.
#include <cstdint>
#include <filesystem>

namespace dsptune {

class Session;

// The operation's message line; texts/plug_texts.h words them.
enum class PlugPrompt {
    kNone,
    kHoldToAdd,       // add-node ready, add mode off
    kHoldSecondTime,  // add-node ready, add mode on
    kHoldToRemove,    // remove-node progress, add mode off
    kHoldFirstTime,   // remove-node progress, add mode on
    kConfirmed,       // add-node found the node
    kAddFailed,
    kRemoveFailed,
    kIrReady,           // plug report 2: press the remote control's key
    kIrLearned,         // 3
    kIrChecksumError,   // 4
    kIrRemoteTimeout,   // 5
    kIrTransmitted,     // 6
    kIrTransmitFailed,  // 7
};

enum class PromptColour { kUnchanged, kPurple, kPink, kRed };  // RGB (130,0,255), (255,0,210), red

enum class PlugClosing {
    kNone,
    kNow,          // close without a stop frame
    kAfterSecond,  // progress bar to 100, close 1000 ms later
};

struct PlugEventAction {
    PlugPrompt prompt = PlugPrompt::kNone;
    PromptColour colour = PromptColour::kUnchanged;
    // True when the prompt is kept for a dialog that has not opened yet (add ready, remove progress).
    bool keepForOpening = false;
    PlugClosing closing = PlugClosing::kNone;
    bool timeoutNotice = false;  // "设置超时" (1100 ms)
    bool endsOperation = false;  // also cancels the opening of a dialog not shown yet
    bool refreshPlugLists = false;
    bool refreshLearnPage = false;

    bool operator==(const PlugEventAction&) const = default;
};

struct PlugOperationContext {
    bool dialogOpen = false;           // the operation dialog is showing
    int learnKey = -1;                 // the key being learned (0..31), -1 for none
    std::filesystem::path plugFolder;  // where the IR key files are
};

// Handles a plug event (function 0x04, 0x13, 0x42, 0x4A or 0x4B; value as posted) on the owner's
// thread: writes an added node's record, follows a finished exclusion with 4B 05 (and, in add mode
// with the dialog open, the inclusion 4A 01 30), deletes a removed node's IR key file, and records
// a learn's outcome in the plug's IR key file. Returns what the dialog shows.
PlugEventAction OnPlugEvent(Session& session, const PlugOperationContext& context, uint8_t function,
                            uint32_t value);

}  // namespace dsptune
