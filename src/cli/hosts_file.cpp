#include "cli/hosts_file.h"

#include <charconv>

#include "core/platform/socket.h"

namespace dsptune::cli {
namespace {

constexpr std::string_view kBlank = " \t\r";

// The whitespace-separated words of line, up to a '#'.
std::vector<std::string_view> Words(std::string_view line) {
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
    return name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

}  // namespace

std::string ParseEndpoint(std::string_view text, uint16_t defaultPort, Room& room) {
    const size_t colon = text.find(':');
    const std::string address(text.substr(0, colon));
    in_addr parsed{};
    if (address.empty() || inet_pton(AF_INET, address.c_str(), &parsed) != 1)
        return "'" + std::string(text) + "' is no IPv4 address (ADDRESS[:PORT], e.g. 192.168.1.20:30303)";
    room.address = address;
    room.port = defaultPort;
    if (colon == std::string_view::npos) return {};
    const std::string_view port = text.substr(colon + 1);
    unsigned value = 0;
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
    if (error != std::errc() || end != port.data() + port.size() || value < 1 || value > 65535)
        return "bad port '" + std::string(port) + "' (1..65535)";
    room.port = uint16_t(value);
    return {};
}

Expected<std::vector<Room>, HostsError> ParseHosts(std::string_view text) {
    std::vector<Room> rooms;
    std::vector<int> lines;  // the line of each room
    int number = 0;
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
            if (rooms[i].Endpoint() == room.Endpoint())
                return HostsError{line, room.Endpoint() + " is already '" + rooms[i].name + "' on line " +
                                            std::to_string(lines[i])};
        }
        rooms.push_back(std::move(room));
        lines.push_back(line);
    }
    return rooms;
}

}  // namespace dsptune::cli
