#pragma once
// The USB transport: finds the processor (vendor 0x2010, product 0x1031) among the HID interfaces,
// runs the reader thread that hands every 61-byte report to the dispatcher, serves the senders' report
// writes and closes the link. Connect and close run on the UI or a worker thread, never on the reader.
#include <string>

#include "core/link/hid_backend.h"

namespace dsptune {

// At most this many HID interfaces are examined by one connect.
inline constexpr int kMaxHidInterfaces = 128;

// The HID layer the transport uses from the next connect on; nullptr selects hidapi.
void SetHidBackend(HidBackend* backend);
HidBackend& CurrentHidBackend();

// 1 when a connection was opened, 0 otherwise (also when one is open already). With NetworkMode set
// this is the TCP connect to the stored host instead.
int ConnectUsb();

// Every connect, on either transport, starts knowing nothing of the processor: the identity record
// returns to its start values and the extras to zero, so no answer of a previous processor passes for
// this one's (its protocol version above all).
void ForgetConnectedProcessor();

// Ends the connection (a no-op unless Connected); with notifyDevice opcode 138 goes out first.
void CloseUsb(bool notifyDevice);

// Ends the connection without a word to the device, which has gone. Always 1.
int StopUsbOnRemoval();

// The interface path of the open device, to recognise its removal; empty when none is open.
std::string UsbDevicePath();

}  // namespace dsptune
