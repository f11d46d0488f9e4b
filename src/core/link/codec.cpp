/*
 * Builds the byte layouts for USB reports and TCP frames. For TCP, WithChannel puts the channel
 * byte in front of a payload and MakeFrame wraps the result. Size limits are not enforced by the
 * frame and block builders, so a sender has to call PayloadFits first.
 */
#include "core/link/codec.h"

#include <algorithm>
#include <cassert>

#include "core/link/trace.h"

namespace dsptune {

Report MakeReport(std::span<const uint8_t> payload) {
    Report report{};
    report[0] = kReportId;
    // A longer payload would be cut here.
    const size_t n = std::min(payload.size(), kMaxUsbPayload);
    std::copy_n(payload.begin(), n, report.begin() + 1);
    return report;
}

bool PayloadFits(std::span<const uint8_t> payload, size_t capacity, const char* sender) {
    if (payload.size() <= capacity) return true;
    Trace("%s: a payload of %zu bytes exceeds the %zu its transport carries; nothing sent\n", sender,
          payload.size(), capacity);
    assert(!"payload too large for its transport");
    return false;
}

uint8_t FrameChecksum(std::span<const uint8_t> lengthAndPayload) {
    uint8_t sum = 0xFF;
    for (uint8_t b : lengthAndPayload) sum ^= b;
    return sum;
}

Bytes MakeFrame(std::span<const uint8_t> tcpPayload) {
    Bytes frame;
    frame.reserve(tcpPayload.size() + 3);
    frame.push_back(kFrameStart);
    // L also counts the checksum, so 254 payload bytes give 255, the most one byte holds.
    frame.push_back(uint8_t(tcpPayload.size() + 1));
    frame.insert(frame.end(), tcpPayload.begin(), tcpPayload.end());
    // The start byte is left out of the sum: payload 0x81 gives 0xFF ^ 0x02 ^ 0x81 = 0x7C.
    frame.push_back(FrameChecksum(std::span(frame).subspan(1)));
    return frame;
}

Bytes WithChannel(uint8_t channel, std::span<const uint8_t> payload) {
    Bytes out(payload.size() + 1);
    out[0] = channel;
    std::copy(payload.begin(), payload.end(), out.begin() + 1);
    return out;
}

Bytes MakeBlock(uint8_t opcode, uint16_t address, std::span<const uint8_t> data) {
    Bytes out(4 + data.size());
    out[0] = opcode;
    PutU16(&out[1], address);
    out[3] = uint8_t(data.size());
    std::copy(data.begin(), data.end(), out.begin() + 4);
    return out;
}

}  // namespace dsptune
