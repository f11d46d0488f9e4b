#pragma once
// The inbound message dispatcher: every message from the processor, USB report or TCP payload, is
// decoded here on the thread that received it. It stores what the message carries into the session's
// mirrored device state, notifies the owner for a few opcodes and sets ReplyEvent, which releases the
// next waiting send.
#include <cstddef>
#include <cstdint>

namespace dsptune {

class Session;

enum class Dispatched {
    kStored,
    // Opcode 5 or 6: the processor loaded or reset a mode slot and now runs other parameters; the
    // caller starts the delayed full read unless a synchronisation procedure runs already.
    kDeviceSwitchedParameters,
};

// m[0] is the report id (USB) or the channel byte (TCP), m[1] the opcode, m[2] onwards the arguments;
// length is the number of bytes of m that were received. Nothing outside those bytes is read, and no
// address or length the message carries makes a copy leave its destination.
Dispatched Dispatch(Session& session, const uint8_t* m, size_t length);

}  // namespace dsptune
