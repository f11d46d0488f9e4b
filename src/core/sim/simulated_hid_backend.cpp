/*
 * Turns writes on simulated HID handles into calls on the processor and fans its answers out to
 * input report queues. Opening the processor's path registers a channel in open_; a write then
 * runs the processor on the caller's thread, and Deliver queues each reply on the registered
 * channels, where Read waits. Timer-driven messages enter Deliver through the sink instead. Where
 * both locks are needed, lock_ is taken before a channel's lock.
 */
#include "core/sim/simulated_hid_backend.h"

#include <algorithm>
#include <cerrno>

namespace dsptune {

// A handle shares its channel with the backend's open_ list. A foreign handle's channel is not
// listed there, so its reads just time out until cancelled or closed.
class SimulatedHidBackend::Device : public HidDevice {
  public:
    Device(SimulatedHidBackend& backend, std::string path, HidAttributes attributes, bool processor)
        : backend_(backend),
          path_(std::move(path)),
          attributes_(attributes),
          processor_(processor),
          channel_(std::make_shared<Channel>()) {}
    ~Device() override { Close(); }

    const std::shared_ptr<Channel>& channel() const { return channel_; }

    std::optional<HidAttributes> Attributes() override { return attributes_; }

    int Read(std::span<uint8_t> report, std::chrono::milliseconds timeout) override {
        std::unique_lock guard(channel_->lock);
        channel_->arrived.wait_for(guard, timeout, [&] {
            return channel_->failed || channel_->cancelled || !channel_->reports.empty();
        });
        // Failure outranks queued reports, so whatever was unread at removal is lost. Cancellation
        // is never reset either: later reads keep returning 0, the same result as a timeout.
        if (channel_->failed) return -1;
        if (channel_->cancelled || channel_->reports.empty()) return 0;
        const Report next = channel_->reports.front();
        channel_->reports.pop_front();
        // A short buffer truncates: with 8 bytes of room for a 61-byte report, 8 are copied and
        // the other 53 are gone, since the report has already left the queue.
        const size_t n = std::min(report.size(), next.size());
        std::copy_n(next.begin(), n, report.begin());
        return int(n);
    }

    int Write(std::span<const uint8_t> report) override {
        {
            std::lock_guard guard(channel_->lock);
            if (channel_->failed) return -1;
        }
        // The channel lock is released by now; Deliver takes it again to queue the replies to this
        // very write.
        if (processor_) backend_.HandleWrite(report);
        return int(report.size());
    }

    void CancelReads() override {
        {
            std::lock_guard guard(channel_->lock);
            channel_->cancelled = true;
        }
        channel_->arrived.notify_all();
    }

    void Close() override {
        // The destructor calls Close too, so only the first call may unregister the channel and
        // log.
        if (closed_.exchange(true)) return;
        {
            std::lock_guard guard(channel_->lock);
            channel_->failed = true;
        }
        channel_->arrived.notify_all();
        // Forget takes lock_, so it must run after the channel lock is dropped; nesting them here
        // would invert the order used by Deliver and deadlock.
        backend_.Forget(channel_);
        backend_.Log("close " + path_);
    }

  private:
    SimulatedHidBackend& backend_;
    const std::string path_;
    const HidAttributes attributes_;
    const bool processor_;
    std::shared_ptr<Channel> channel_;
    std::atomic<bool> closed_{false};
};

SimulatedHidBackend::SimulatedHidBackend(SimulatedProcessor& processor) : processor_(processor) {
    processor_.SetUnsolicitedSink([this](const Bytes& payload) { Deliver(payload); });
}

SimulatedHidBackend::~SimulatedHidBackend() {
    // Replacing the sink waits for a delivery in flight, so no timer message can reach this object
    // once its members are destroyed.
    processor_.SetUnsolicitedSink({});
}

std::optional<std::vector<std::string>> SimulatedHidBackend::Enumerate() {
    std::lock_guard guard(lock_);
    std::vector<std::string> paths;
    for (const Entry& entry : foreign_) paths.push_back(entry.path);
    if (present_) paths.emplace_back(kSimulatedDevicePath);
    return paths;
}

std::unique_ptr<HidDevice> SimulatedHidBackend::Open(const std::string& path) {
    std::unique_lock guard(lock_);
    std::unique_ptr<Device> device;
    if (path == kSimulatedDevicePath && denied_) return nullptr;
    if (path == kSimulatedDevicePath && present_) {
        device = std::make_unique<Device>(*this, path, HidAttributes{kProcessorVendorId, kProcessorProductId},
                                          true);
        open_.push_back(device->channel());
    } else {
        auto foreign =
            std::find_if(foreign_.begin(), foreign_.end(), [&](const Entry& e) { return e.path == path; });
        if (foreign == foreign_.end()) return nullptr;
        device = std::make_unique<Device>(*this, path, foreign->attributes, false);
    }
    // Log locks the same non-recursive mutex.
    guard.unlock();
    Log("open " + path);
    return device;
}

HidOpenFailure SimulatedHidBackend::OpenFailure(const std::string& path) {
    std::lock_guard guard(lock_);
    if (path != kSimulatedDevicePath || !present_) return {};
    return {true, denied_ ? EACCES : 0};
}

HidStrings SimulatedHidBackend::Strings(const std::string& path) {
    if (path != kSimulatedDevicePath) return {};
    return {kSimulatedProductString, {}};
}

void SimulatedHidBackend::SetAccessDenied(bool denied) {
    std::lock_guard guard(lock_);
    denied_ = denied;
}

void SimulatedHidBackend::AddForeignDevice(const std::string& path, HidAttributes attributes) {
    std::lock_guard guard(lock_);
    foreign_.push_back({path, attributes});
}

void SimulatedHidBackend::SetPresent(bool present) {
    std::lock_guard guard(lock_);
    present_ = present;
    if (present) return;
    // Failed channels stay listed until their handles close, and attaching again does not revive
    // them; the client has to reopen.
    for (const std::shared_ptr<Channel>& channel : open_) {
        {
            std::lock_guard channelGuard(channel->lock);
            channel->failed = true;
        }
        channel->arrived.notify_all();
    }
}

std::vector<std::string> SimulatedHidBackend::OpenLog() const {
    std::lock_guard guard(lock_);
    return log_;
}

void SimulatedHidBackend::Log(const std::string& line) {
    std::lock_guard guard(lock_);
    log_.push_back(line);
}

void SimulatedHidBackend::Deliver(const Bytes& payload) {
    const Report report = MakeReport(payload);
    std::lock_guard guard(lock_);
    for (const std::shared_ptr<Channel>& channel : open_) {
        {
            std::lock_guard channelGuard(channel->lock);
            channel->reports.push_back(report);
        }
        channel->arrived.notify_all();
    }
}

void SimulatedHidBackend::HandleWrite(std::span<const uint8_t> report) {
    // Byte 0 is the report id, so the report must not be empty. No lock is held here, because
    // Handle may sleep for the reply delay.
    const std::vector<Bytes> replies = processor_.Handle(report.subspan(1));
    // The dropping write itself still reports success; the next read or write on the handle
    // returns -1.
    if (processor_.fault() == SimFault::kDrop) {
        SetPresent(false);
        return;
    }
    for (const Bytes& reply : replies) Deliver(reply);
}

void SimulatedHidBackend::Forget(const std::shared_ptr<Channel>& channel) {
    std::lock_guard guard(lock_);
    std::erase(open_, channel);
}

}  // namespace dsptune
