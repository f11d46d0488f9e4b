#pragma once
// The USB transport: finds the processor (vendor 0x2010, product 0x1031) among the HID interfaces,
// runs the reader thread that hands every 61-byte report to the listener, writes the senders' reports
// and closes the link. While the session is ready, reports go out from a writer thread in the order
// they were sent, each after the waiting rule, so a sender never waits for a reply. Connect and close
// run on the UI or a worker thread, never on the reader.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/link/codec.h"
#include "core/link/hid_backend.h"
#include "core/link/link_state.h"
#include "core/link/serial_worker.h"
#include "core/link/transport.h"

namespace dsptune {

// At most this many HID interfaces are examined by one connect.
inline constexpr int kMaxHidInterfaces = 128;

// The open HID device as the send path sees it: one 61-byte report out.
class ReportWriter {
  public:
    virtual ~ReportWriter() = default;
    // Returns the number of bytes transferred (61 on success).
    virtual int WriteReport(const Report& report) = 0;
};

class UsbTransport : public Transport {
  public:
    // Both must outlive the transport.
    UsbTransport(LinkState& link, TransportListener& listener);
    // Closes without notice, and waits for a reader that a close gave up on.
    ~UsbTransport() override;
    UsbTransport(const UsbTransport&) = delete;
    UsbTransport& operator=(const UsbTransport&) = delete;

    // The HID layer used from the next connect on; nullptr selects the system's. The backend must outlive
    // the transport's use of it.
    void SetHidBackend(HidBackend* backend);
    HidBackend& hidBackend() const;

    // Fails with kAlreadyConnected while connected, kEnumerationFailed or kNoDevice.
    Result<void> Open() override;
    Result<size_t> Send(Channel channel, std::span<const uint8_t> payload, SendMode mode) override;
    bool WaitUntilSent(std::chrono::milliseconds timeout) override;
    void Close(bool notifyDevice) override;

    // Ends the connection without a word to the device, which has gone; queued reports are dropped.
    void StopOnRemoval();

    // The interface path of the open device, to recognise its removal; empty when none is open.
    std::string DevicePath() const;

    // Serves the reports through writer as through an open device, without a reader: a test's capture.
    // nullptr detaches it.
    void AttachWriter(ReportWriter* writer);

  private:
    class Connection;
    struct ReaderState;

    // The waiting rule, then one report under the link lock.
    Result<size_t> WriteNow(const Report& report, SendMode mode);
    void WriteQueued(const Report& report, SendMode mode);
    bool Refused(Result<size_t>& refusal) const;
    void ReleaseConnection();
    void EndConnection();
    void ReadUsbThreadProc(ReaderState& reader);

    LinkState& link_;
    TransportListener& listener_;
    std::atomic<HidBackend*> backend_{nullptr};
    std::atomic<ReportWriter*> writer_{nullptr};
    SerialWorker queuedWrites_;
    mutable std::mutex lifecycle_;  // connect and close; never taken by the reader
    std::unique_ptr<Connection> connection_;
    std::vector<std::shared_ptr<ReaderState>> abandoned_;  // readers a close gave up on
};

}  // namespace dsptune
