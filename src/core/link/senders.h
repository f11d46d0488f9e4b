#pragma once
// The senders every editing path ends in, on the session's active transport. Each returns the bytes
// put on the wire at once: the 61-byte report (USB), the socket's count (TCP), or 0 when nothing went
// out yet (queued while the session is ready) or nothing could be sent. None reports delivery.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "core/link/transport.h"

namespace dsptune {

int SendPayload(Transport& transport, std::span<const uint8_t> payload, bool waitForReply);

// Payload from integer arguments, each cut to a byte, ending at the first -1 after the opcode; at most
// 61 values. Always waits.
int SendBytes(Transport& transport, std::initializer_list<int> args);

// Block layout [opcode, high, low, length, data]; always waits.
int WriteBlock(Transport& transport, uint8_t opcode, uint8_t addressHigh, uint8_t addressLow, uint8_t length,
               const uint8_t* data);

// Opcode 9: [0x09, 0x00, module, address, count, count big-endian words]; waits.
int WriteDspWords(Transport& transport, uint8_t module, uint8_t address, const uint32_t* words, size_t count);

// A plug-controller frame, never waiting: USB payload [0x12, frame length, frame], TCP payload
// [0x80, frame] written at once. Returns 0 while disconnected.
int SendPlugFrame(Transport& transport, std::span<const uint8_t> frame);

}  // namespace dsptune
