#pragma once
// Bringing the session to an editable state through the senders the pages use, sending only what
// differs from the state it holds.
#include "core/edit/editable_state.h"

namespace dsptune {

class Session;

// In this order: every differing EQ-block field in block order (the microphone bass level with
// WriteMicBassLevel, the locate byte with LocateSpeaker, the others whole with opcode 133); every
// differing band record with send_band; every differing DSP record with opcode 9. Afterwards the image, the
// EQ block, the shadow and the working values are the target's. Returns where the two states differed.
EditDifference ApplyEditable(Session& session, const EditableState& target);

}  // namespace dsptune
