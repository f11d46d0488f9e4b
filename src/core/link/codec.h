#pragma once
// Byte layouts of one message: the payload inside a 61-byte USB report and inside a TCP frame.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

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

// Big-endian helpers for the device's 4-byte words and 2-byte fields.
inline void PutU32(uint8_t* out, uint32_t value) {
    out[0] = uint8_t(value >> 24);
    out[1] = uint8_t(value >> 16);
    out[2] = uint8_t(value >> 8);
    out[3] = uint8_t(value);
}
inline uint32_t GetU32(const uint8_t* in) {
    return uint32_t(in[0]) << 24 | uint32_t(in[1]) << 16 | uint32_t(in[2]) << 8 | uint32_t(in[3]);
}
inline void PutU16(uint8_t* out, uint16_t value) {
    out[0] = uint8_t(value >> 8);
    out[1] = uint8_t(value);
}
inline uint16_t GetU16(const uint8_t* in) {
    return uint16_t(in[0] << 8 | in[1]);
}
uint32_t FloatBits(float value);
float BitsFloat(uint32_t bits);
inline void PutFloat(uint8_t* out, float value) {
    PutU32(out, FloatBits(value));
}
inline float GetFloat(const uint8_t* in) {
    return BitsFloat(GetU32(in));
}

}  // namespace dsptune
