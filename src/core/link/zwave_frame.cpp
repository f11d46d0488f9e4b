#include "core/link/zwave_frame.h"

#include "core/link/senders.h"

namespace dsptune::zwave {

Bytes MakeFrame(std::span<const uint8_t> data, uint8_t type) {
    Bytes frame{kFrameStart, uint8_t(data.size() + 2), type};
    frame.insert(frame.end(), data.begin(), data.end());
    uint8_t checksum = 0xFF;
    for (size_t i = 1; i < frame.size(); ++i) checksum ^= frame[i];
    frame.push_back(checksum);
    return frame;
}

uint8_t CallbackIdFor(uint8_t value) {
    return value >= kTransmitKeyBase && value != kValueSwitchOn ? kIrCallback : kSetCallback;
}

Bytes NodeListRequest() {
    return {kNodeList};
}

Bytes SetDefaultRequest() {
    return {kSetDefault, kSetDefaultCallback};
}

Bytes AddNodeRequest() {
    return {kAddNode, 0x01, kAddCallback};
}

Bytes RemoveNodeRequest() {
    return {kRemoveNode, 0x01, kRemoveCallback};
}

Bytes RemoveNodeStop() {
    return {kRemoveNode, 0x05};
}

Bytes StopRequest(uint8_t function) {
    return {function, 0x05, 0x00};
}

Bytes BasicSetRequest(uint8_t node, uint8_t value) {
    return {kSendData, node, 0x03, kBasicClass, kBasicSet, value, kTransmitOptions, CallbackIdFor(value)};
}

}  // namespace dsptune::zwave

namespace dsptune {

int send_zwave(Transport& transport, std::span<const uint8_t> data) {
    return SendPlugFrame(transport, zwave::MakeFrame(data));
}

int send_zwave_ack(Transport& transport) {
    static constexpr uint8_t kAck[] = {zwave::kAck};
    return SendPlugFrame(transport, kAck);
}

}  // namespace dsptune
