// Hosts-file parsing: every room it accepts has a unique name and endpoint, and its endpoint reads
// back as itself.
#include <set>
#include <string_view>

#include "cli/hosts_file.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace dsptune::cli;
    const auto rooms = ParseHosts(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!rooms) {
        FUZZ_CHECK(rooms.failure().line >= 1 && !rooms.failure().reason.empty());
        return 0;
    }
    std::set<std::string> names, endpoints;
    for (const Room& room : *rooms) {
        FUZZ_CHECK(!room.name.empty() && names.insert(room.name).second);
        FUZZ_CHECK(endpoints.insert(room.Endpoint()).second);
        Room again;
        FUZZ_CHECK(ParseEndpoint(room.Endpoint(), 1, again).empty());
        FUZZ_CHECK(again.address == room.address && again.port == room.port);
    }
    return 0;
}
