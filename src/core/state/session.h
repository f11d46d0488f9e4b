#pragma once
// One connection to one processor and everything that is that processor's: the link flags, the
// mirrored device state, the working and shadow values, both transports with their threads (one of
// them active), the synchronisation workers and the owner's event sink. Core operations take the
// session (or the part they need) by reference; the editor, the CLI and each test create their own.
//
//   Session session;                        // start-up state: factory image, decoded
//   session.SetEvents(&owner);
//   session.usb().SetHidBackend(&backend);  // or session.link.networkMode = true + tcp().SetHost(...)
//   if (!session.Connect()) ...             // the transport networkMode chooses
//   SynchronizeData(session); SetParameter(session, 1, 14, 100); session.WaitUntilSent(kReplyWait);
//   session.Close(true);
#include <atomic>
#include <chrono>
#include <mutex>

#include "core/link/link_state.h"
#include "core/link/tcp_transport.h"
#include "core/link/transport.h"
#include "core/link/usb_transport.h"
#include "core/state/decode_image.h"
#include "core/state/device_state.h"
#include "core/state/parameter_table.h"
#include "core/state/plug_state.h"
#include "core/state/session_events.h"
#include "core/state/sync_outcome.h"
#include "core/state/sync_workers.h"

namespace dsptune {

enum class TransportKind { kUsb, kTcp };

// The pauses of the synchronisation workers that serve a status poll: 100 ms for the poll to stop
// before a procedure, 50 ms for the link to settle after it. A session that polls nothing (the CLI)
// runs the procedures without them; the requests and their order on the wire are the same.
enum class SyncPauses { kForStatusPoll, kNone };

class Session : private TransportListener {
  public:
    Session();
    // Closes both transports without notice and joins every worker and link thread (an abandoned
    // reader is waited for: the owner must have let its event handling go by then).
    ~Session() override;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    LinkState link;
    DeviceState device;
    WorkingValues working;
    ShadowValues shadows;
    PlugState plugs;  // node table, plug memory mirror, add template and the plug workers' flags

    // The owner that receives the events; nullptr for none. It must outlive its registration.
    void SetEvents(SessionEvents* events);
    SessionEvents* events() const;

    UsbTransport& usb() { return usb_; }
    TcpTransport& tcp() { return tcp_; }
    // The transport the senders use: the one of the last connect (USB before any).
    Transport& transport() { return *active_.load(); }
    // Makes a transport the active one without connecting it (tests that attach a capture).
    void Select(TransportKind kind);

    // Connects the transport link.networkMode chooses (USB unless set) and makes it the active one.
    Result<void> Connect();
    Result<void> ConnectUsb();
    Result<void> ConnectTcp();
    // Stores the host, then connects to it.
    Result<void> ConnectTcp(const TcpHost& host);
    // Ends the active link; with notifyDevice opcode 138 goes out last.
    void Close(bool notifyDevice);
    // True once everything sent went out and the last send was answered, within timeout.
    bool WaitUntilSent(std::chrono::milliseconds timeout) { return transport().WaitUntilSent(timeout); }

    SyncWorkers& workers() { return workers_; }
    void SetSyncPauses(SyncPauses pauses) { syncPauses_ = pauses; }
    SyncPauses syncPauses() const { return syncPauses_; }
    // How the last procedure run by a synchronisation worker ended (complete before any ran).
    SyncOutcome LastSynchronization() const;
    void RecordSynchronization(SyncOutcome outcome);

    // What a transport hands over for every received message: dispatched into the mirrors; a switch of
    // the device's parameters (opcode 5 or 6) starts the delayed full read unless one runs already or
    // the owner does not follow switches.
    void OnMessage(const uint8_t* m, size_t length) override;
    // Whether a switch of the device's parameters starts a full read (the editor always; the CLI only
    // while it waits for the read a command of its own triggers, so that a switch arriving as a read
    // ends starts none behind it).
    void FollowDeviceSwitches(bool follow) { followSwitches_ = follow; }

    // Back to the start-up state of the mirrors: factory image, identity start values, machine
    // settings zeroed with the applied maximum volumes at 99, every working copy decoded.
    void ResetDeviceState();

  private:
    // Every connect, on either transport, starts knowing nothing of the processor: the identity record
    // returns to its start values and the extras to zero, so no answer of a previous processor passes
    // for this one's (its protocol version above all).
    void ForgetConnectedProcessor();
    void OnHostBusy() override;
    void OnHostTimeout() override;
    void OnConnectionEnded() override;
    void OnConnecting() override { ForgetConnectedProcessor(); }

    std::atomic<SessionEvents*> events_{nullptr};
    mutable std::mutex lastSyncLock_;
    SyncOutcome lastSync_;
    std::atomic<SyncPauses> syncPauses_{SyncPauses::kForStatusPoll};
    std::atomic<bool> followSwitches_{true};
    SyncWorkers workers_;  // destroyed after the transports, whose late readers may start one
    UsbTransport usb_{link, *this};
    TcpTransport tcp_{link, *this};
    std::atomic<Transport*> active_{&usb_};
};

}  // namespace dsptune
