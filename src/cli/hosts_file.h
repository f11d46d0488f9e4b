#pragma once
// The processors of a venue: a hosts file names one per line, "NAME ADDRESS[:PORT]", with '#'
// comments and blank lines skipped. Parsing is pure: the file is read by the caller.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/dsp/expected.h"

namespace dsptune::cli {

inline constexpr uint16_t kDefaultTcpPort = 30303;

struct Room {
    std::string name;
    std::string address;  // a host name, an IPv4 or an IPv6 address
    uint16_t port = kDefaultTcpPort;

    // "ADDRESS:PORT", an IPv6 address in brackets.
    std::string Endpoint() const {
        const bool v6 = address.find(':') != std::string::npos;
        return (v6 ? "[" + address + "]" : address) + ":" + std::to_string(port);
    }
    bool operator==(const Room&) const = default;
};

struct HostsError {
    int line = 0;  // 1-based
    std::string reason;
    bool operator==(const HostsError&) const = default;
};

// "ADDRESS" or "ADDRESS:PORT" (PORT 1..65535, defaultPort when absent) into room; an error text for
// anything else. ADDRESS is a host name, an IPv4 address, or an IPv6 address: bare (no port) or in
// brackets, "[fd00::20]:30303".
std::string ParseEndpoint(std::string_view text, uint16_t defaultPort, Room& room);

// Every room of the file in file order, or the first bad line: an unparsable one, or a name or an
// endpoint already given on an earlier line.
Expected<std::vector<Room>, HostsError> ParseHosts(std::string_view text);

}  // namespace dsptune::cli
