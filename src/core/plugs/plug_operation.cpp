/*
 * Translates one Z-Wave event into what the dialog shows and carries out the device and file steps
 * that go with it. OnPlugEvent splits the value and picks a handler by function; the handlers
 * build their results with Prompt, Ending and CloseNow. Adding a plug runs as an exclusion
 * followed by an inclusion, and the session's addMode is what makes OnRemove go on to the second
 * step instead of ending. An action left at its defaults means there is nothing to show and the
 * operation continues.
 */
#include "core/plugs/plug_operation.h"

#include "core/link/trace.h"
#include "core/link/zwave_frame.h"
#include "core/plugs/ir_key_file.h"
#include "core/plugs/plug_memory.h"
#include "core/state/session.h"

namespace dsptune {
namespace {

// The plug's own reports while an infrared key is learned or transmitted.
constexpr uint8_t kIrReady = 2;
constexpr uint8_t kIrLearned = 3;
constexpr uint8_t kIrChecksumError = 4;
constexpr uint8_t kIrRemoteTimeout = 5;
constexpr uint8_t kIrTransmitted = 6;
constexpr uint8_t kIrTransmitFailed = 7;

// Leaves closing and endsOperation at their defaults, so the operation goes on after the message.
PlugEventAction Prompt(PlugPrompt prompt, PromptColour colour, bool keep = false) {
    PlugEventAction a;
    a.prompt = prompt;
    a.colour = colour;
    a.keepForOpening = keep;
    return a;
}

// Sets endsOperation, the flag that makes AwaitPlugOperation return; closing only tells the dialog
// how to go away.
PlugEventAction Ending(PlugPrompt prompt, PromptColour colour, PlugClosing closing) {
    PlugEventAction a = Prompt(prompt, colour);
    a.closing = closing;
    a.endsOperation = true;
    return a;
}

PlugEventAction CloseNow() {
    return Ending(PlugPrompt::kNone, PromptColour::kUnchanged, PlugClosing::kNow);
}

PlugEventAction OnAdd(Session& session, int node, uint8_t status) {
    switch (status) {
        // In add mode an exclusion has already had the user hold the plug's button once, so this
        // is the second time.
        case zwave::kLearnReady:
            return Prompt(session.plugs.addMode ? PlugPrompt::kHoldSecondTime : PlugPrompt::kHoldToAdd,
                          PromptColour::kPurple, true);
        case zwave::kNodeFound:
            return Prompt(PlugPrompt::kConfirmed, PromptColour::kPink);
        case zwave::kProtocolDone: {
            // Sends the record from the mirror, which must already hold this node's entry when the
            // event is handled.
            WritePlugRecord(session, node);
            PlugEventAction a = CloseNow();
            a.refreshPlugLists = true;
            return a;
        }
        case zwave::kFailed:
            return Ending(PlugPrompt::kAddFailed, PromptColour::kRed, PlugClosing::kAfterSecond);
        default:
            return {};
    }
}

PlugEventAction OnRemove(Session& session, const PlugOperationContext& context, int node, uint8_t status) {
    if (status == zwave::kDone) {
        // Sent in both cases, before an inclusion is requested: the exclusion has to be closed
        // first.
        send_zwave(session.transport(), zwave::RemoveNodeStop());
        // The file is named by node number, so a later plug given the same number would otherwise
        // take over the old names and states.
        DeleteIrKeyFile(context.plugFolder, node);
        if (!session.plugs.addMode) {
            PlugEventAction a = CloseNow();
            a.refreshPlugLists = true;
            return a;
        }
        // The exclusion was the first step of adding a plug: the inclusion follows.
        if (context.dialogOpen) send_zwave(session.transport(), zwave::AddNodeRequest());
        // The default action keeps a waiting caller in its loop, so that it also receives the
        // inclusion's events.
        return {};
    }
    if (status == zwave::kFailed)
        return Ending(PlugPrompt::kRemoveFailed, PromptColour::kRed, PlugClosing::kAfterSecond);
    // Every status other than done and failed counts as progress and asks the user to hold the
    // button.
    return Prompt(session.plugs.addMode ? PlugPrompt::kHoldFirstTime : PlugPrompt::kHoldToRemove,
                  PromptColour::kPurple, true);
}

PlugEventAction OnSendData(uint8_t id, uint8_t status) {
    PlugEventAction a;
    if (id == zwave::kSetCallback) {
        // The callback of a set ends the operation whatever its status; a missing acknowledgement
        // only adds the notice.
        a = CloseNow();
        a.timeoutNotice = status == zwave::kTransmitNoAck;
    } else if (id == zwave::kIrCallback && status == zwave::kTransmitNoAck) {
        // For an infrared command the plug's own report brings the outcome, so an acknowledged
        // send returns the default action and only a missing acknowledgement ends the operation
        // here.
        a = CloseNow();
        a.timeoutNotice = true;
    }
    return a;
}

// A learn's outcome goes into the plug's IR key file: learned on 3, not learned on 4 and 5.
void RecordLearn(const PlugOperationContext& context, int node, bool learned) {
    // With learnKey at -1 no key is being learned and the file stays untouched.
    if (context.learnKey >= 0) SetIrKeyStatus(context.plugFolder, node, context.learnKey, learned);
}

PlugEventAction OnReport(const PlugOperationContext& context, int node, uint8_t value) {
    PlugEventAction a;
    switch (value) {
        case kIrReady:
            if (context.dialogOpen) a = Prompt(PlugPrompt::kIrReady, PromptColour::kUnchanged);
            break;
        case kIrLearned:
            // With the dialog closed this report is passed over: nothing is recorded and the
            // operation does not end.
            if (!context.dialogOpen) break;
            RecordLearn(context, node, true);
            a = Ending(PlugPrompt::kIrLearned, PromptColour::kPink, PlugClosing::kAfterSecond);
            a.refreshLearnPage = true;
            break;
        case kIrChecksumError:
        case kIrRemoteTimeout:
            // Recorded whether or not the dialog is open. A key learned earlier is marked not
            // learned again by a failed attempt.
            RecordLearn(context, node, false);
            a = Ending(
                value == kIrChecksumError ? PlugPrompt::kIrChecksumError : PlugPrompt::kIrRemoteTimeout,
                PromptColour::kRed, PlugClosing::kAfterSecond);
            a.refreshLearnPage = true;
            break;
        case kIrTransmitted:
            a = Ending(PlugPrompt::kIrTransmitted, PromptColour::kPink, PlugClosing::kNow);
            break;
        case kIrTransmitFailed:
            a = Ending(PlugPrompt::kIrTransmitFailed, PromptColour::kRed, PlugClosing::kAfterSecond);
            break;
        default:
            break;
    }
    return a;
}

}  // namespace

PlugEventAction OnPlugEvent(Session& session, const PlugOperationContext& context, uint8_t function,
                            uint32_t value) {
    Trace("ProcessZwaveMsg\n");
    // The upper 16 bits hold the node, or the callback id for kSendData; the lowest byte holds the
    // status or report, and bits 8 to 15 are ignored. For kApplicationCommand, 0x000C0005 gives
    // node 12 and report 5, the remote control's time-out.
    const int high = int(value >> 16 & 0xFFFF);
    const uint8_t low = uint8_t(value & 0xFF);
    switch (function) {
        case zwave::kAddNode:
            return OnAdd(session, high, low);
        case zwave::kRemoveNode:
            return OnRemove(session, context, high, low);
        case zwave::kSendData:
            return OnSendData(uint8_t(high), low);
        case zwave::kApplicationCommand:
            return OnReport(context, high, low);
        default:
            return {};
    }
}

}  // namespace dsptune
