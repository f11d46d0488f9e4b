#pragma once
// Every message the PC sends to the processor (device channel), by opcode.
#include <cstdint>

namespace dsptune::op {

inline constexpr uint8_t kSelectSlot = 0x03;      // slot 0..3
inline constexpr uint8_t kStoreSlot = 0x04;       // slot 0..3
inline constexpr uint8_t kLoadSlot = 0x05;        // slot 0..3; answered with 5, then a full re-read
inline constexpr uint8_t kResetSlot = 0x06;       // slot 0..3; answered with 6, then a full re-read
inline constexpr uint8_t kGetSlot = 0x07;         // answered with 7 [slot]
inline constexpr uint8_t kDspWrite = 0x09;        // 0x00, module, address, n, n words
inline constexpr uint8_t kParameterError = 0x0A;  // inbound only: code, instruction 1, instruction 2
inline constexpr uint8_t kStatus = 0x0E;          // answered with the 30-byte status report
inline constexpr uint8_t kPlugFrame = 0x12;       // frame length, plug-controller frame (never waits)
inline constexpr uint8_t kPlugWrite = 0x13;       // address (2), length, data
inline constexpr uint8_t kPlugRead = 0x14;        // address (2), length
inline constexpr uint8_t kImageRead = 0x30;       // address (2), length
inline constexpr uint8_t kImageWrite = 0x31;      // address (2), length, data
inline constexpr uint8_t kImageStore = 0x32;      // end of an image write
inline constexpr uint8_t kLearnKey = 0x60;        // key number
inline constexpr uint8_t kCancelLearn = 0x61;
inline constexpr uint8_t kReadRemote = 0x62;    // answered with 16 bytes of the remote block
inline constexpr uint8_t kWriteRemote = 0x63;   // 30-byte remote block
inline constexpr uint8_t kResetMachine = 0x68;  // 0xAA
inline constexpr uint8_t kDspVersion = 0x7E;
inline constexpr uint8_t kProtocolVersion = 0x7F;
inline constexpr uint8_t kModelName = 0x80;
inline constexpr uint8_t kMcuVersion = 0x81;
inline constexpr uint8_t kEqBlockWrite = 0x85;  // address (2), length, data
inline constexpr uint8_t kEqBlockRead = 0x86;   // inbound: block reply on the EQ block
inline constexpr uint8_t kPcLeaving = 0x8A;     // the PC closes the connection
inline constexpr uint8_t kWriteMachine = 0x91;  // 14-byte machine settings record
inline constexpr uint8_t kReadMachine = 0x92;   // answered with 14 bytes

inline constexpr uint8_t kResetMachineKey = 0xAA;

}  // namespace dsptune::op
