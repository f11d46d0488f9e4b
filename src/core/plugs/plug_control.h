#pragma once
// Commands to the plugs: set one plug (a window action or one scene command), start adding or removing
// a plug, stop the pending operation.
#include <cstdint>

#include "core/state/plug_state.h"

namespace dsptune {

class Session;

inline constexpr uint8_t kDelayTarget = 240;  // a scene's wait: value seconds
inline constexpr uint8_t kHdmiTarget = 254;   // a scene's HDMI command: skipped

enum class SetPlugOutcome {
    kSent,     // the Basic Set went out; its callback (or the plug's report) sets the completion flag
    kHdmi,     // nothing sent; complete
    kDelayed,  // slept value seconds; complete
    kAbsent,   // the node is not present: nothing sent; complete
};

// Clears the completion flag, then acts on target: 254 and absent nodes complete at once, 240 sleeps
// value seconds, any other target gets value stored as its last value and the Basic Set.
SetPlugOutcome set_plug(Session& session, uint8_t target, uint8_t value);

// Adding: record becomes the add template, add mode is set and the exclusion (4B 01 09) goes out; the
// controller's callbacks drive the rest (OnPlugEvent).
void StartAddPlug(Session& session, const PlugRecordBytes& record);
// Removing: add mode is cleared and the exclusion goes out.
void StartRemovePlug(Session& session);
// Stops the pending operation of function (0x13, 0x4A or 0x4B): function 05 00.
void StopPlugOperation(Session& session, uint8_t function);

}  // namespace dsptune
