// The hosts file of a venue: the rooms it names, and the first bad line with its number.
#include "cli/hosts_file.h"

#include <gtest/gtest.h>

namespace dsptune::cli {
namespace {

TEST(HostsFile, RoomsInFileOrderWithCommentsBlankLinesAndPorts) {
    // The input mixes leading blanks, a tab, a trailing comment, a CRLF ending and a last line
    // without a newline.
    const auto rooms = ParseHosts(
        "# level 2\n"
        "\n"
        "room-01 192.168.1.21\n"
        "  room-02\t192.168.1.22:4000   # the corner room\r\n"
        "lobby 10.0.0.5:30303\n"
        "   \n"
        "bar 192.168.1.21:30304\n"
        "office dsp-7.venue.example:4001\n"
        "v6 fd00::20\n"
        "v6-port [fd00::21]:4002");
    ASSERT_TRUE(rooms);
    // Rooms without a port get 30303. An unbracketed IPv6 address is read whole, so "fd00::20" has
    // no port; giving one takes brackets. "room-01" and "bar" share an address but differ in port,
    // so both stand.
    const std::vector<Room> expected = {{"room-01", "192.168.1.21", 30303},
                                        {"room-02", "192.168.1.22", 4000},
                                        {"lobby", "10.0.0.5", 30303},
                                        {"bar", "192.168.1.21", 30304},
                                        {"office", "dsp-7.venue.example", 4001},
                                        {"v6", "fd00::20", 30303},
                                        {"v6-port", "fd00::21", 4002}};
    EXPECT_EQ(*rooms, expected);
    // The stored address has no brackets; Endpoint puts them back to keep the port apart from the
    // address.
    EXPECT_EQ((*rooms)[6].Endpoint(), "[fd00::21]:4002");
}

TEST(HostsFile, NothingButCommentsNamesNoRoom) {
    // A file that names no room parses successfully to an empty list; it is not an error.
    for (const char* text : {"", "\n\n", "# only a comment\n   # another\n"}) {
        const auto rooms = ParseHosts(text);
        ASSERT_TRUE(rooms) << text;
        EXPECT_TRUE((*rooms).empty()) << text;
    }
}

TEST(HostsFile, TheFirstBadLineIsNamedWithItsNumber) {
    // Takes a std::string so that an expected address with a NUL inside keeps its full length.
    const auto kNoAddress = [](const std::string& text) {
        return "'" + text +
               "' is no host name, IPv4 or IPv6 address (ADDRESS[:PORT], e.g. 192.168.1.20:30303 or "
               "[fd00::20]:30303)";
    };
    using namespace std::literals;
    const struct {
        // A string_view carries its length, so the sv cases reach the parser with the bytes after
        // the NUL; a plain char pointer would end there.
        std::string_view text;
        HostsError error;
    } cases[] = {
        {"a 10.0.0.1\nb\n", {2, "expected NAME ADDRESS[:PORT]"}},
        {"a 10.0.0.1 extra\n", {1, "expected NAME ADDRESS[:PORT]"}},
        {"# x\n\na 10.0.0.256\n", {3, kNoAddress("10.0.0.256")}},
        {"a host_1.example\n", {1, kNoAddress("host_1.example")}},
        {"a [::1\n", {1, kNoAddress("[::1")}},
        {"a [::1]30303\n", {1, kNoAddress("[::1]30303")}},
        {"a [10.0.0.1]\n", {1, kNoAddress("[10.0.0.1]")}},
        {"a fd00::zz\n", {1, kNoAddress("fd00::zz")}},
        // An address is read whole, not up to a NUL in it.
        {"a 10.0.0.1\0x\n"sv, {1, kNoAddress("10.0.0.1\0x"s)}},
        {"a 1::0\0]\n"sv, {1, kNoAddress("1::0\0]"s)}},
        {"a -lobby.example\n", {1, kNoAddress("-lobby.example")}},
        {"a 10.0.0.1:0\n", {1, "bad port '0' (1..65535)"}},
        {"a 10.0.0.1:65536\n", {1, "bad port '65536' (1..65535)"}},
        {"a 10.0.0.1:\n", {1, "bad port '' (1..65535)"}},
        {"a 10.0.0.1:80x\n", {1, "bad port '80x' (1..65535)"}},
        {"a/b 10.0.0.1\n", {1, "the name 'a/b' cannot be a file name"}},
        {".. 10.0.0.1\n", {1, "the name '..' cannot be a file name"}},
        {"a 10.0.0.1\n# b\nb 10.0.0.2\na 10.0.0.3\n", {4, "the name 'a' is already used on line 1"}},
        {"a 10.0.0.1\nb 10.0.0.1:30303\n", {2, "10.0.0.1:30303 is already 'a' on line 1"}},
    };
    for (const auto& c : cases) {
        const auto rooms = ParseHosts(c.text);
        ASSERT_FALSE(rooms) << c.text;
        EXPECT_EQ(rooms.failure(), c.error) << c.text;
    }
}

}  // namespace
}  // namespace dsptune::cli
