/*
 * Parses a hosts file into rooms and stops at the first bad line. Each line is cut into words, its
 * name is checked for use as a file name, its endpoint is parsed, and the result is compared with
 * all earlier rooms. ParseEndpoint also works on its own for a single address: it decides the form
 * by brackets and colons, validates the address, and only then reads the port.
 */
#include "cli/hosts_file.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "core/platform/socket.h"

namespace dsptune::cli {
namespace {

// The '\r' counts as blank, so files with CRLF line ends parse like those with LF.
constexpr std::string_view kBlank = " \t\r";

// The whitespace-separated words of line, up to a '#'.
std::vector<std::string_view> Words(std::string_view line) {
    // Without a '#', find gives npos and substr keeps the whole line. A '#' inside a word also
    // starts a comment: "hall#1" leaves "hall". The words are views into the caller's text and
    // must not outlive it.
    line = line.substr(0, line.find('#'));
    std::vector<std::string_view> words;
    for (size_t at = line.find_first_not_of(kBlank); at != std::string_view::npos;
         at = line.find_first_not_of(kBlank, at)) {
        const size_t end = std::min(line.find_first_of(kBlank, at), line.size());
        words.push_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

// A room's name becomes a file name (read DIR writes DIR/NAME.mode).
bool UsableName(std::string_view name) {
    // A '/' would lead into another directory, and "." and ".." name directories themselves.
    return name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

// The system's address reader takes C strings: a NUL would end the text it reads early.
bool IsAddress(int family, std::string_view text) {
    in6_addr parsed{};  // room for either family
    // inet_pton returns 1 only for a valid address of the given family. The copy into a string
    // supplies the terminating NUL that a string_view lacks.
    return text.find('\0') == std::string_view::npos &&
           inet_pton(family, std::string(text).c_str(), &parsed) == 1;
}

bool IsIpv4(std::string_view text) {
    return IsAddress(AF_INET, text);
}

bool IsIpv6(std::string_view text) {
    return IsAddress(AF_INET6, text);
}

// Dot-separated labels of letters, digits and inner hyphens, not all digits (a bad IPv4 address).
bool IsHostName(std::string_view text) {
    // 253 characters in all and 63 per label are the limits of DNS names.
    if (text.empty() || text.size() > 253) return false;
    bool letter = false;
    // The <= lets the loop see an empty last label, so "hall." is refused like "a..b".
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find('.', start), text.size());
        const std::string_view label = text.substr(start, end - start);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
        for (char c : label) {
            // A hyphen counts as a letter here: "1-2" passes, while digits and dots alone leave
            // letter false and fail at the end.
            if (std::isalpha(static_cast<unsigned char>(c)) || c == '-')
                letter = true;
            else if (!std::isdigit(static_cast<unsigned char>(c)))
                return false;
        }
        start = end + 1;
    }
    return letter;
}

}  // namespace

std::string ParseEndpoint(std::string_view text, uint16_t defaultPort, Room& room) {
    const std::string bad = "'" + std::string(text) +
                            "' is no host name, IPv4 or IPv6 address (ADDRESS[:PORT], e.g. "
                            "192.168.1.20:30303 or [fd00::20]:30303)";
    std::string_view address = text, port;
    bool hasPort = false;
    if (text.starts_with('[')) {  // [IPv6] or [IPv6]:PORT
        const size_t close = text.find(']');
        if (close == std::string_view::npos) return bad;
        // Takes what stands between the brackets: with ']' at index 9, substr(1, 8) covers indexes
        // 1 to 8.
        address = text.substr(1, close - 1);
        const std::string_view rest = text.substr(close + 1);
        // After the bracket there may be nothing or a ':' with a port. A lone ':' sets hasPort
        // with an empty port, which the number check below refuses.
        if (!rest.empty() && !rest.starts_with(':')) return bad;
        hasPort = !rest.empty();
        port = hasPort ? rest.substr(1) : rest;
        if (!IsIpv6(address)) return bad;
    } else if (std::count(text.begin(), text.end(), ':') > 1) {  // a bare IPv6 address takes no port
        // With several colons and no brackets, a port could not be told from the address's last
        // group, so the whole text must be the address.
        if (!IsIpv6(address)) return bad;
    } else {
        const size_t colon = text.find(':');
        address = text.substr(0, colon);
        hasPort = colon != std::string_view::npos;
        if (hasPort) port = text.substr(colon + 1);
        if (!IsIpv4(address) && !IsHostName(address)) return bad;
    }
    // room is left alone until the address has passed. A bad port is found later, when address and
    // default port are already set, so use room only if the returned text is empty.
    room.address = address;
    room.port = defaultPort;
    if (!hasPort) return {};
    unsigned value = 0;
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
    // from_chars takes no sign or leading blanks and fails on an empty port. The end check refuses
    // "80x", and the range check refuses 0 and 70000, which fit in unsigned but not in a port.
    if (error != std::errc() || end != port.data() + port.size() || value < 1 || value > 65535)
        return "bad port '" + std::string(port) + "' (1..65535)";
    room.port = uint16_t(value);
    return {};
}

Expected<std::vector<Room>, HostsError> ParseHosts(std::string_view text) {
    std::vector<Room> rooms;
    std::vector<int> lines;  // the line of each room
    int number = 0;
    // Counting in the loop header means that skipped lines are numbered too, so errors name the
    // line as an editor shows it.
    for (size_t start = 0; start <= text.size(); ++number) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::vector<std::string_view> words = Words(text.substr(start, end - start));
        start = end + 1;
        if (words.empty()) continue;
        const int line = number + 1;
        if (words.size() != 2) return HostsError{line, "expected NAME ADDRESS[:PORT]"};
        Room room;
        room.name = std::string(words[0]);
        if (!UsableName(room.name))
            return HostsError{line, "the name '" + room.name + "' cannot be a file name"};
        if (std::string bad = ParseEndpoint(words[1], kDefaultTcpPort, room); !bad.empty())
            return HostsError{line, std::move(bad)};
        for (size_t i = 0; i < rooms.size(); ++i) {
            if (rooms[i].name == room.name)
                return HostsError{
                    line, "the name '" + room.name + "' is already used on line " + std::to_string(lines[i])};
            // Compared after the default port is filled in: "hall" and "hall:30303" are the same
            // endpoint.
            if (rooms[i].Endpoint() == room.Endpoint())
                return HostsError{line, room.Endpoint() + " is already '" + rooms[i].name + "' on line " +
                                            std::to_string(lines[i])};
        }
        // Both vectors grow together, so lines[i] stays the line of rooms[i] for the messages
        // above.
        rooms.push_back(std::move(room));
        lines.push_back(line);
    }
    return rooms;
}

}  // namespace dsptune::cli
