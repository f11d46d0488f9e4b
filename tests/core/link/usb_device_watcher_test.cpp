// The device watcher reports the processor's removal and arrival by interface path: woken by device
// events where the backend has them, polling the enumeration where it has none or they fail.
#include "core/link/device_watcher.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/sim/simulated_hid_backend.h"
#include "core/sim/simulated_processor.h"
#include "tcp_test_peer.h"

namespace dsptune::testing {
namespace {

using Changes = std::vector<std::pair<DeviceChange, std::string>>;

const Changes kRemovedThenBack = {{DeviceChange::kRemoval, kSimulatedDevicePath},
                                  {DeviceChange::kArrival, kSimulatedDevicePath}};

// Stands in for the udev monitor: each pushed event makes a pipe readable by one byte.
class PipeEvents : public DeviceEventSource {
  public:
    PipeEvents() {
        int ends[2];
        EXPECT_EQ(pipe2(ends, O_CLOEXEC | O_NONBLOCK), 0);
        read_ = ends[0];
        write_ = ends[1];
    }
    ~PipeEvents() override {
        close(read_);
        HangUp();
    }

    void Push(DeviceProperties properties) {
        {
            std::lock_guard guard(lock_);
            waiting_.push_back(std::move(properties));
        }
        const char byte = 1;
        EXPECT_EQ(write(write_, &byte, 1), 1);
    }
    // No more events will come: the read end reports a hang-up.
    void HangUp() {
        if (const int end = write_.exchange(-1); end >= 0) close(end);
    }

    bool Drained() {
        std::lock_guard guard(lock_);
        return waiting_.empty();
    }

    int Fd() const override { return read_; }
    std::optional<DeviceProperties> Next() override {
        char byte;
        if (read(read_, &byte, 1) != 1) return std::nullopt;
        std::lock_guard guard(lock_);
        DeviceProperties next = std::move(waiting_.front());
        waiting_.pop_front();
        return next;
    }

  private:
    int read_ = -1;
    std::atomic<int> write_ = -1;  // the test hangs up; the watcher may destroy the source
    std::mutex lock_;
    std::deque<DeviceProperties> waiting_;
};

// The simulated backend, counting its enumerations.
class CountingBackend : public HidBackend {
  public:
    explicit CountingBackend(HidBackend& inner) : inner_(inner) {}
    std::optional<std::vector<std::string>> Enumerate() override {
        ++enumerations;
        return inner_.Enumerate();
    }
    std::unique_ptr<HidDevice> Open(const std::string& path) override { return inner_.Open(path); }
    std::atomic<int> enumerations{0};

  private:
    HidBackend& inner_;
};

// The changes a watcher reported, in order.
class Recorder {
  public:
    DeviceWatcher::Callback callback() {
        return [this](DeviceChange change, const std::string& path) {
            std::lock_guard guard(lock_);
            changes_.emplace_back(change, path);
        };
    }
    bool Seen(size_t n) {
        return Eventually([&] {
            std::lock_guard guard(lock_);
            return changes_.size() >= n;
        });
    }
    Changes changes() {
        std::lock_guard guard(lock_);
        return changes_;
    }

  private:
    std::mutex lock_;
    Changes changes_;
};

class UsbDeviceWatcherTest : public ::testing::Test {
  protected:
    SimulatedProcessor processor_;
    SimulatedHidBackend sim_{processor_};
    CountingBackend backend_{sim_};
    Recorder recorder_;
};

TEST_F(UsbDeviceWatcherTest, PollsABackendWithoutDeviceEvents) {
    sim_.AddForeignDevice("foreign-0", {0x1234, 0x5678});
    DeviceWatcher watcher(sim_, recorder_.callback());

    sim_.SetPresent(false);
    ASSERT_TRUE(recorder_.Seen(1));
    sim_.SetPresent(true);
    ASSERT_TRUE(recorder_.Seen(2));
    EXPECT_EQ(recorder_.changes(), kRemovedThenBack);
}

TEST_F(UsbDeviceWatcherTest, EachProcessorEventReEnumeratesOnceAndNothingElseDoes) {
    auto owned = std::make_unique<PipeEvents>();
    PipeEvents& events = *owned;
    // An interval this short would show any timed poll in the count.
    DeviceWatcher watcher(backend_, std::move(owned), recorder_.callback(), std::chrono::milliseconds(1));
    ASSERT_EQ(backend_.enumerations, 1);  // learns what is present

    events.Push({{"ACTION", "add"}, {"HID_ID", "0003:00001234:00005678"}});
    ASSERT_TRUE(Eventually([&] { return events.Drained(); }));  // read on its own
    sim_.SetPresent(false);
    events.Push({{"ACTION", "remove"}});  // the parent's HID_ID went with the device
    ASSERT_TRUE(recorder_.Seen(1));
    EXPECT_EQ(backend_.enumerations, 2);

    sim_.SetPresent(true);
    events.Push({{"ACTION", "add"}, {"HID_ID", "0003:00002010:00001031"}});
    ASSERT_TRUE(recorder_.Seen(2));
    EXPECT_EQ(backend_.enumerations, 3);
    EXPECT_EQ(recorder_.changes(), kRemovedThenBack);
}

TEST_F(UsbDeviceWatcherTest, StopsAtOnceWhileWaitingForEvents) {
    // Waiting for events has no time-out, so only the stop's wake ends the wait: a hang fails the test.
    auto watcher = std::make_unique<DeviceWatcher>(backend_, std::make_unique<PipeEvents>(),
                                                   recorder_.callback(), std::chrono::hours(1));
    watcher.reset();
    EXPECT_EQ(backend_.enumerations, 1);
    EXPECT_TRUE(recorder_.changes().empty());
}

TEST_F(UsbDeviceWatcherTest, PollsOnceTheEventsFail) {
    auto owned = std::make_unique<PipeEvents>();
    PipeEvents& events = *owned;
    DeviceWatcher watcher(backend_, std::move(owned), recorder_.callback(), std::chrono::milliseconds(1));

    sim_.SetPresent(false);
    events.HangUp();
    ASSERT_TRUE(recorder_.Seen(1));
    sim_.SetPresent(true);
    ASSERT_TRUE(recorder_.Seen(2));
    EXPECT_EQ(recorder_.changes(), kRemovedThenBack);
}

}  // namespace
}  // namespace dsptune::testing
