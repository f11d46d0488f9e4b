#pragma once
// One interface for the two ways to the processor, USB HID and TCP: open, send one payload (after the
// waiting rule or at once), wait until everything handed over went out and was answered, close.
// Results are typed: a value, or the LinkError that stopped it with the system error code behind it.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/dsp/expected.h"

namespace dsptune {

enum class LinkError {
    kNotConnected,       // no open link
    kAlreadyConnected,   // open was asked while a link is up
    kReaderEnded,        // the USB reader stopped on a read error; nothing more goes out
    kEnumerationFailed,  // the set of HID interfaces could not be obtained
    kNoDevice,           // no processor among the HID interfaces
    kNoSocket,           // socket() failed (systemError says why)
    kUnknownHost,        // the host name or address did not resolve (systemError: the EAI code)
    kConnectFailed,      // connect() failed (systemError says why)
    kConnectTimedOut,    // no answer to connect() within the connect time-out
    kAccessDenied,       // the processor is present on USB but could not be opened (systemError says why)
    kWriteFailed,        // the device or the socket took fewer bytes than offered
    kPayloadTooLarge,    // more bytes than one report or frame carries; nothing was sent
};

struct LinkFailure {
    LinkError error;
    int systemError = 0;  // errno where the system gave one, 0 otherwise
};

// A value of T or the link failure that prevented it.
template <class T>
using Result = Expected<T, LinkFailure>;

// Which side of the processor a payload is for: the processor itself (TCP channel 0x81) or the plug
// controller behind it (TCP channel 0x80, USB opcode 18).
enum class Channel { kDevice, kPlug };

// kWaitForReply: wait for the reply to the previous send (2000 ms at most), then send.
enum class SendMode { kWaitForReply, kNoWait };

inline constexpr std::chrono::milliseconds kReplyWait{2000};

// What a transport reports upward, from its own threads.
class TransportListener {
  public:
    virtual ~TransportListener() = default;
    // One received message: m[0] the report id (USB) or channel byte (TCP), m[1] the opcode; length is
    // the number of bytes received. Returns once the message is handled.
    virtual void OnMessage(const uint8_t* m, size_t length) = 0;
    // The TCP host serves another client (it sent the busy marker).
    virtual void OnHostBusy() = 0;
    // The TCP watchdog closed a silent link.
    virtual void OnHostTimeout() = 0;
    // A connection ended: its reader is gone, so nothing it received arrives any more.
    virtual void OnConnectionEnded() = 0;
    // A connect begins (any previous connection is released): what a processor reported about itself
    // no longer holds.
    virtual void OnConnecting() = 0;
};

// The calling thread never waits for the processor from now on: the editor's UI thread marks itself,
// so that its sends are queued even while no session is ready (during a connect, after a failed read)
// instead of holding the event loop for a reply.
void NeverWaitOnThisThread();
bool ThisThreadMayWait();

class Transport {
  public:
    virtual ~Transport() = default;

    // Opens the link; a transport that is open already refuses.
    virtual Result<void> Open() = 0;

    // Sends one payload (opcode first). While the session is ready (LinkState::sessionReady), and always
    // on a thread that may not wait (NeverWaitOnThisThread), the payload is queued for the transport's
    // writer thread and 0 is returned at once; otherwise the caller waits as the mode says and gets the
    // bytes put on the wire. Plug frames never wait.
    virtual Result<size_t> Send(Channel channel, std::span<const uint8_t> payload, SendMode mode) = 0;

    // True once everything queued went out and the last send was answered, within timeout.
    virtual bool WaitUntilSent(std::chrono::milliseconds timeout) = 0;

    // Ends the link (nothing happens unless it is open); with notifyDevice opcode 138 goes out first.
    virtual void Close(bool notifyDevice) = 0;
};

}  // namespace dsptune
