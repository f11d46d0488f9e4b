// Which device events may be the processor's arrival or removal.
#include "core/link/device_events.h"

#include <gtest/gtest.h>

namespace dsptune::testing {
namespace {

// An id is three hexadecimal fields, bus, vendor and product, split by colons. Vendor 2010 and
// product 1031 are compared as numbers, so padding makes no difference, and the bus may be
// anything. Without an id, a removal counts but an addition does not.
TEST(DeviceEventsTest, ConcernsTheProcessorByItsHidIdOrByARemovalWithoutOne) {
    // The malformed rows contain the right numbers but have a field too many or too few, a 0x
    // prefix or a trailing space, and must not match. The two oversized vendors guard against
    // truncation: 100002010 cut to 32 bits, or 00012010 cut to 16, would leave 2010.
    const struct {
        DeviceProperties properties;
        bool concerns;
    } cases[] = {
        {{{"ACTION", "add"}, {"HID_ID", "0003:00002010:00001031"}}, true},
        {{{"ACTION", "remove"}, {"HID_ID", "0003:00002010:00001031"}}, true},
        {{{"ACTION", "change"}, {"HID_ID", "0003:00002010:00001031"}}, true},
        {{{"HID_ID", "0003:2010:1031"}}, true},           // unpadded
        {{{"HID_ID", "0005:00002010:00001031"}}, true},   // another bus
        {{{"HID_ID", "0003:0000201a:00001031"}}, false},  // vendor differs
        {{{"ACTION", "add"}, {"HID_ID", "0003:00001234:00005678"}}, false},
        {{{"ACTION", "add"}, {"HID_ID", "0003:00002010:00001032"}}, false},     // product differs
        {{{"ACTION", "remove"}, {"HID_ID", "0003:00001031:00002010"}}, false},  // swapped
        {{{"ACTION", "remove"}, {"HID_ID", "0003:00001234:00005678"}}, false},
        {{{"ACTION", "remove"}}, true},  // the parent went with the device: enumeration decides
        {{{"ACTION", "add"}}, false},
        {{}, false},
        {{{"ACTION", "add"}, {"HID_ID", ""}}, false},
        {{{"ACTION", "add"}, {"HID_ID", "00002010:00001031"}}, false},
        {{{"ACTION", "add"}, {"HID_ID", "0003:00002010:00001031:0"}}, false},
        {{{"ACTION", "add"}, {"HID_ID", "0003:00002010:"}}, false},
        {{{"ACTION", "add"}, {"HID_ID", ":00002010:00001031"}}, false},
        {{{"ACTION", "add"}, {"HID_ID", "0003:0x2010:00001031"}}, false},
        {{{"ACTION", "add"}, {"HID_ID", "0003:00002010:00001031 "}}, false},
        {{{"ACTION", "add"}, {"HID_ID", "0003:100002010:00001031"}}, false},  // over 32 bits
        {{{"ACTION", "add"}, {"HID_ID", "0003:00012010:00001031"}}, false},   // not 16 bits
    };
    for (const auto& c : cases) {
        // The rows have no names, so a failure prints the properties to show which one it was.
        std::string shown;
        for (const auto& [name, value] : c.properties) shown += name + "=" + value + " ";
        EXPECT_EQ(ConcernsProcessor(c.properties), c.concerns) << shown;
    }
}

}  // namespace
}  // namespace dsptune::testing
