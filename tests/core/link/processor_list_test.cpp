// The processor list names the processor's interfaces only, with their strings and their access state.
#include "core/link/processor_list.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "core/sim/simulated_hid_backend.h"
#include "core/sim/simulated_processor.h"

namespace dsptune::testing {
namespace {

TEST(ProcessorListTest, ListsTheProcessorAmongOtherDevicesWithItsAccessState) {
    SimulatedProcessor processor;
    SimulatedHidBackend backend(processor);
    // A device with other ids must stay out of the list, though listing does open it, as the open
    // log below shows.
    backend.AddForeignDevice("foreign-0", {0x1234, 0x5678});

    std::optional<std::vector<ListedProcessor>> listed = ListProcessors(backend);
    ASSERT_TRUE(listed);
    // Stops the test on a wrong size, since the checks below index element 0.
    ASSERT_EQ(listed->size(), 1u);
    EXPECT_EQ((*listed)[0].path, kSimulatedDevicePath);
    EXPECT_EQ((*listed)[0].strings.product, kSimulatedProductString);
    EXPECT_TRUE((*listed)[0].accessible);
    // Listing leaves no handle open.
    EXPECT_EQ(backend.OpenLog(), (std::vector<std::string>{"open foreign-0", "close foreign-0",
                                                           std::string("open ") + kSimulatedDevicePath,
                                                           std::string("close ") + kSimulatedDevicePath}));

    // Denied access keeps the entry: the list still has one element, now with accessible false and
    // EACCES telling why the open failed.
    backend.SetAccessDenied(true);
    listed = ListProcessors(backend);
    ASSERT_TRUE(listed);
    ASSERT_EQ(listed->size(), 1u);
    EXPECT_FALSE((*listed)[0].accessible);
    EXPECT_EQ((*listed)[0].openError, EACCES);

    // An absent processor is no failure: the optional still holds a value and only its vector is
    // empty.
    backend.SetPresent(false);
    listed = ListProcessors(backend);
    ASSERT_TRUE(listed);
    EXPECT_TRUE(listed->empty());
}

}  // namespace
}  // namespace dsptune::testing
