/*
 * Holds the link state shared by the whole process, puts it back to its idle values and passes
 * events to the registered sink.
 */
#include "core/link/link_state.h"

namespace dsptune {

LinkState& Link() {
    static LinkState state;
    return state;
}

void ResetLinkFlags() {
    LinkState& link = Link();
    link.connected = false;
    link.networkMode = false;
    link.sessionReady = false;
    link.pollAllowed = false;
    link.statusPollEnabled = false;
    link.parametersModified = false;
    link.coalesceWrites = true;
    link.readThreadEnd = false;
    link.parameterError = false;
    link.awaitingReply = false;
    link.currentModeSlot = 0;
    // Left signalled, as at construction, so the next Wait returns at once.
    link.replyEvent.Set();
    link.sendQueue.Clear();
}

void PostLinkEvent(int message, intptr_t wParam, intptr_t lParam) {
    // Loaded once, so the pointer tested is the one called; without a sink the event is dropped.
    if (LinkEvents* events = Link().events.load()) events->Post(message, wParam, lParam);
}

}  // namespace dsptune
