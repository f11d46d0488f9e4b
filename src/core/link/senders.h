#pragma once
// The senders every editing path ends in. Each picks the transport per call from NetworkMode,
// Connected and SessionReady, and returns the bytes written (USB), the socket result (TCP) or 0 when
// nothing was sent. None reports delivery.
#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <span>

namespace dsptune {

inline constexpr std::chrono::milliseconds kReplyWait{2000};

int SendPayload(std::span<const uint8_t> payload, bool waitForReply);

// Payload from integer arguments, each cut to a byte, ending at the first -1 after the opcode; at most
// 61 values. Always waits.
int SendBytes(std::initializer_list<int> args);

// Block layout [opcode, high, low, length, data]; always waits.
int WriteBlock(uint8_t opcode, uint8_t addressHigh, uint8_t addressLow, uint8_t length, const uint8_t* data);

// Opcode 9: [0x09, 0x00, module, address, count, count big-endian words]; waits.
int WriteDspWords(uint8_t module, uint8_t address, const uint32_t* words, size_t count);

// A plug-controller frame, never waiting: USB payload [0x12, frame length, frame], TCP payload
// [0x80, frame] written at once. Returns 0 while disconnected.
int SendPlugFrame(std::span<const uint8_t> frame);

// The plug controller's one-byte acknowledgement 0x06: USB [0x12, 0x01, 0x06], TCP [0x80, 0x06].
int SendPlugAck();

// USB: the 61-byte report [2, payload, zeros], after the waiting rule when asked.
int WriteUsbData(std::span<const uint8_t> payload, bool waitForReply);

// TCP: wait for the previous reply (2000 ms at most), then frame and send under the link lock.
int NetSendSync(std::span<const uint8_t> tcpPayload);

// TCP: frame and send at once under the link lock.
int NetSendNow(std::span<const uint8_t> tcpPayload);

}  // namespace dsptune
