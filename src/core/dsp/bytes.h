/*
 * Packs and unpacks values with shifts, so the buffer's byte order does not depend on the host's.
 * The float functions go through the 32-bit ones. No length is checked: the caller provides two or
 * four bytes.
 */
#pragma once
// Big-endian helpers for the processor's 4-byte words and 2-byte fields, and the bits of a float.
#include <bit>
#include <cstdint>

namespace dsptune {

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
inline uint32_t FloatBits(float value) {
    return std::bit_cast<uint32_t>(value);
}
inline float BitsFloat(uint32_t bits) {
    return std::bit_cast<float>(bits);
}
inline void PutFloat(uint8_t* out, float value) {
    // 1.0f has the bits 0x3F800000 and is stored as 3F 80 00 00.
    PutU32(out, FloatBits(value));
}
inline float GetFloat(const uint8_t* in) {
    return BitsFloat(GetU32(in));
}

}  // namespace dsptune
