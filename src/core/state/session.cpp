#include "core/state/session.h"

#include "core/link/trace.h"
#include "core/state/default_image.h"
#include "core/state/dispatcher.h"
#include "core/state/synchronize.h"

namespace dsptune {

Session::Session() {
    ResetDeviceState();
}

Session::~Session() {
    usb_.Close(false);
    tcp_.Close(false);
    workers_.JoinAll();
}

void Session::SetEvents(SessionEvents* events) {
    events_ = events;
}

SessionEvents* Session::events() const {
    return events_.load();
}

SyncOutcome Session::LastSynchronization() const {
    std::lock_guard guard(lastSyncLock_);
    return lastSync_;
}

void Session::RecordSynchronization(SyncOutcome outcome) {
    std::lock_guard guard(lastSyncLock_);
    lastSync_ = std::move(outcome);
}

void Session::Select(TransportKind kind) {
    active_ = kind == TransportKind::kTcp ? static_cast<Transport*>(&tcp_) : &usb_;
}

Result<void> Session::Connect() {
    return link.networkMode ? ConnectTcp() : ConnectUsb();
}

Result<void> Session::ConnectUsb() {
    Select(TransportKind::kUsb);
    return usb_.Open();
}

Result<void> Session::ConnectTcp() {
    Select(TransportKind::kTcp);
    return tcp_.Open();
}

Result<void> Session::ConnectTcp(const TcpHost& host) {
    tcp_.SetHost(host);
    return ConnectTcp();
}

void Session::Close(bool notifyDevice) {
    transport().Close(notifyDevice);
}

void Session::ResetDeviceState() {
    BuildDefaultImage(device.image);
    device.eqBlock.fill(0);
    ForgetConnectedProcessor();
    device.status.Clear();
    device.pitchDisplay = 0;
    device.machineApplied.fill(0);
    device.machineEdited.fill(0);
    device.machineApplied[kMaxMicVolumeByte] = 99;
    device.machineApplied[kMaxMusicVolumeByte] = 99;
    device.remote.fill(0);
    plugs.memory.Clear();
    DecodeImage(*this);
}

void Session::ForgetConnectedProcessor() {
    device.identity = IdentityRecord::StartValues();
    device.extras.fill(0);
}

void Session::OnMessage(const uint8_t* m, size_t length) {
    if (Dispatch(*this, m, length) != Dispatched::kDeviceSwitchedParameters || !followSwitches_) return;
    // The device switched its parameters: read everything again. Never two procedures at once: while
    // one runs, the message has only released the sender.
    if (StartDelayReadUnlessSynchronizing(*this)) Trace("Start thread:SynchronizeData\n");
}

void Session::OnHostBusy() {
    if (SessionEvents* owner = events()) owner->HostBusy();
}

void Session::OnHostTimeout() {
    if (SessionEvents* owner = events()) owner->HostTimeout();
}

void Session::OnConnectionEnded() {
    device.status.Clear();
}

}  // namespace dsptune
