/*
 * Builds payloads and hands them to the transport. The block, word and integer-list senders end in
 * SendPayload, which picks the send mode, while plug frames go to the transport directly on their
 * own channel. A failed send comes back as 0, just like one that has put nothing on the wire yet.
 */
#include "core/link/senders.h"

#include <vector>

#include "core/link/codec.h"
#include "core/link/opcodes.h"

namespace dsptune {
namespace {

int BytesSent(const Result<size_t>& result) {
    return int(result.value_or(0));
}

}  // namespace

int SendPayload(Transport& transport, std::span<const uint8_t> payload, bool waitForReply) {
    return BytesSent(transport.Send(Channel::kDevice, payload,
                                    waitForReply ? SendMode::kWaitForReply : SendMode::kNoWait));
}

int SendBytes(Transport& transport, std::initializer_list<int> args) {
    std::vector<uint8_t> payload;
    for (int value : args) {
        if (payload.size() == kReportSize) break;
        // The first value is exempt, so -1 there goes out as 0xFF; a later 0xFF byte must be
        // passed as 255, since -1 ends the list.
        if (value == -1 && !payload.empty()) break;
        payload.push_back(uint8_t(value));
    }
    return SendPayload(transport, payload, true);
}

int WriteBlock(Transport& transport, uint8_t opcode, uint8_t addressHigh, uint8_t addressLow, uint8_t length,
               const uint8_t* data) {
    return SendPayload(transport, MakeBlock(opcode, uint16_t(addressHigh << 8 | addressLow), {data, length}),
                       true);
}

int WriteDspWords(Transport& transport, uint8_t module, uint8_t address, const uint32_t* words,
                  size_t count) {
    Bytes payload{op::kDspWrite, 0x00, module, address, uint8_t(count)};
    // Five header bytes, then four per word: two words make 13 bytes, the second starting at
    // offset 9.
    payload.resize(5 + 4 * count);
    for (size_t i = 0; i < count; ++i) PutU32(&payload[5 + 4 * i], words[i]);
    return SendPayload(transport, payload, true);
}

int SendPlugFrame(Transport& transport, std::span<const uint8_t> frame) {
    return BytesSent(transport.Send(Channel::kPlug, frame, SendMode::kNoWait));
}

}  // namespace dsptune
