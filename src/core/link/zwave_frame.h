#pragma once
// The plug controller's host interface: the frames the PC tunnels to it (01, n + 2, 00, data,
// checksum), the requests it sends and the function ids, callback ids and statuses it reads back.
// Frames go out on the plug channel without waiting for a device reply.
#include <cstdint>
#include <span>

#include "core/link/codec.h"
#include "core/link/transport.h"

namespace dsptune::zwave {

// Function ids.
inline constexpr uint8_t kNodeList = 0x02;            // get init data: the node bitmask
inline constexpr uint8_t kApplicationCommand = 0x04;  // a node's own report
inline constexpr uint8_t kSendData = 0x13;
inline constexpr uint8_t kSetDefault = 0x42;
inline constexpr uint8_t kAddNode = 0x4A;
inline constexpr uint8_t kRemoveNode = 0x4B;

inline constexpr uint8_t kFrameStart = 0x01;
inline constexpr uint8_t kRequestFrame = 0x00;   // frame type of requests and callbacks
inline constexpr uint8_t kResponseFrame = 0x01;  // frame type of a request's immediate response
inline constexpr uint8_t kAck = 0x06;

// Callback ids of the requests the PC sends.
inline constexpr uint8_t kSetCallback = 0x43;  // Basic Set of 0..127 and 255
inline constexpr uint8_t kIrCallback = 0x44;   // Basic Set of 128..254: infrared key operations
inline constexpr uint8_t kSetDefaultCallback = 0x02;
inline constexpr uint8_t kAddCallback = 0x30;
inline constexpr uint8_t kRemoveCallback = 0x09;

// Send-data callback statuses.
inline constexpr uint8_t kTransmitOk = 0;
inline constexpr uint8_t kTransmitNoAck = 1;

// Add-node and remove-node callback statuses.
inline constexpr uint8_t kLearnReady = 1;
inline constexpr uint8_t kNodeFound = 2;
inline constexpr uint8_t kAddingSlave = 3;
inline constexpr uint8_t kAddingController = 4;
inline constexpr uint8_t kProtocolDone = 5;
inline constexpr uint8_t kDone = 6;
inline constexpr uint8_t kFailed = 7;

// Basic Set command class and command; transmit options of every send-data request.
inline constexpr uint8_t kBasicClass = 0x20;
inline constexpr uint8_t kBasicSet = 0x01;
inline constexpr uint8_t kBasicReport = 0x03;
inline constexpr uint8_t kTransmitOptions = 0x25;

// Plug value codes.
inline constexpr uint8_t kValueOff = 0;
inline constexpr uint8_t kValueMaxLevel = 99;
inline constexpr uint8_t kValueSwitchOn = 255;
inline constexpr uint8_t kTransmitKeyBase = 128;  // 128 + k: transmit learned infrared key k
inline constexpr uint8_t kLearnKeyBase = 192;     // 192 + k: learn infrared key k
inline constexpr int kIrKeyCount = 32;

// 01, data.size() + 2, type, data, 0xFF ^ every byte from the length byte through the last data byte.
Bytes MakeFrame(std::span<const uint8_t> data, uint8_t type = kRequestFrame);

// The callback id a Basic Set of value goes with.
uint8_t CallbackIdFor(uint8_t value);

// Request data (function id first) of the frames the PC sends.
Bytes NodeListRequest();                             // 02
Bytes SetDefaultRequest();                           // 42 02
Bytes AddNodeRequest();                              // 4A 01 30
Bytes RemoveNodeRequest();                           // 4B 01 09
Bytes RemoveNodeStop();                              // 4B 05
Bytes StopRequest(uint8_t function);                 // function 05 00
Bytes BasicSetRequest(uint8_t node, uint8_t value);  // 13 node 03 20 01 value 25 cb

}  // namespace dsptune::zwave

namespace dsptune {

// Sends data (function id and parameters) framed to the plug controller: USB [0x12, n + 4, frame],
// TCP [0x80, frame]. Never waits; returns the bytes put on the wire (0 when queued or disconnected).
int send_zwave(Transport& transport, std::span<const uint8_t> data);

// The acknowledgement of an inbound frame: USB [0x12, 0x01, 0x06], TCP [0x80, 0x06].
int send_zwave_ack(Transport& transport);

}  // namespace dsptune
