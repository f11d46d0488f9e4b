// The device watcher reports the processor's removal and arrival by interface path.
#include "core/link/device_watcher.h"

#include <gtest/gtest.h>

#include <mutex>
#include <utility>
#include <vector>

#include "core/sim/simulated_hid_backend.h"
#include "core/sim/simulated_processor.h"
#include "tcp_test_peer.h"

namespace dsptune::testing {
namespace {

TEST(UsbDeviceWatcherTest, ReportsRemovalAndArrivalByPath) {
    SimulatedProcessor processor;
    SimulatedHidBackend backend(processor);
    backend.AddForeignDevice("foreign-0", {0x1234, 0x5678});
    std::mutex lock;
    std::vector<std::pair<DeviceChange, std::string>> changes;
    DeviceWatcher watcher(backend, [&](DeviceChange change, const std::string& path) {
        std::lock_guard guard(lock);
        changes.emplace_back(change, path);
    });
    const auto seen = [&](size_t n) {
        return Eventually([&] {
            std::lock_guard guard(lock);
            return changes.size() >= n;
        });
    };

    backend.SetPresent(false);
    ASSERT_TRUE(seen(1));
    backend.SetPresent(true);
    ASSERT_TRUE(seen(2));
    std::lock_guard guard(lock);
    EXPECT_EQ(changes, (std::vector<std::pair<DeviceChange, std::string>>{
                           {DeviceChange::kRemoval, kSimulatedDevicePath},
                           {DeviceChange::kArrival, kSimulatedDevicePath}}));
}

}  // namespace
}  // namespace dsptune::testing
