#pragma once
// Byte layouts of one message: the payload inside a 61-byte USB report and inside a TCP frame.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "core/dsp/bytes.h"

namespace dsptune {

using Bytes = std::vector<uint8_t>;

inline constexpr size_t kReportSize = 61;
inline constexpr uint8_t kReportId = 2;
inline constexpr size_t kMaxUsbPayload = kReportSize - 1;  // 60
inline constexpr size_t kMaxTcpPayload = 254;              // the length byte L counts it plus one
inline constexpr size_t kMaxBlockData = 56;

inline constexpr uint8_t kChannelDevice = 0x81;  // TCP channel byte of the processor
inline constexpr uint8_t kChannelPlug = 0x80;    // TCP channel byte of the plug controller
inline constexpr uint8_t kFrameStart = 0x55;     // "U"

// Plain-text markers of the TCP host, not framed: its heartbeat (echoed by the PC) and the answer to a
// second client.
inline constexpr char kHeartbeat[] = "$HB$";
inline constexpr char kBusyMarker[] = "ISCONNECTED";

using Report = std::array<uint8_t, kReportSize>;

// [2, payload, zero padding]; never more than 60 payload bytes (the senders refuse longer payloads).
Report MakeReport(std::span<const uint8_t> payload);

// True when payload fits the capacity of what carries it. A longer payload is a programming error of
// the sender named: debug builds stop at an assertion, release builds trace it and the sender sends
// nothing, so no payload is ever cut or its length byte wrapped.
bool PayloadFits(std::span<const uint8_t> payload, size_t capacity, const char* sender);

// The XOR checksum of a frame: 0xFF ^ L ^ every TCP payload byte.
uint8_t FrameChecksum(std::span<const uint8_t> lengthAndPayload);

// 0x55, L = tcpPayload.size() + 1, tcpPayload, checksum. The TCP payload carries its channel byte first
// and is at most kMaxTcpPayload bytes.
Bytes MakeFrame(std::span<const uint8_t> tcpPayload);

// channel, payload.
Bytes WithChannel(uint8_t channel, std::span<const uint8_t> payload);

// Block layout: opcode, address high, address low, n, data.
Bytes MakeBlock(uint8_t opcode, uint16_t address, std::span<const uint8_t> data);

}  // namespace dsptune
