#include "core/link/frame_scanner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dsptune {
namespace {

// What the scanner handed on, one word per item: the payload's bytes in hex, "HB" or "bad".
struct Scanned {
    std::vector<std::string> items;
    FrameScanner::Handler Handler() {
        return [this](const ScannedItem& item) {
            if (item.kind == ScannedItem::Kind::kHeartbeat) items.push_back("HB");
            if (item.kind == ScannedItem::Kind::kBadFrame) items.push_back("bad");
            if (item.kind == ScannedItem::Kind::kFrame) {
                std::string hex;
                for (uint8_t b : item.bytes)
                    hex += "0123456789ABCDEF"[b >> 4], hex += "0123456789ABCDEF"[b & 15];
                items.push_back(hex);
            }
            return true;
        };
    }
};

Bytes Frame(const Bytes& tcpPayload) {
    return MakeFrame(tcpPayload);
}

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

const Bytes kBeat(kHeartbeat, kHeartbeat + 4);

// The longest frame: the plug channel and 253 frame starts.
Bytes Longest() {
    Bytes payload(kMaxTcpPayload, kFrameStart);
    payload[0] = kChannelPlug;
    return Frame(payload);
}

// A valid stream whose payloads hold frame starts, lengths and heartbeat text of their own.
const Bytes kValid = Join({Frame({0x81, 0x55, 0xF0, 0x81}), kBeat, Frame({0x80, 0x01, 0x55}), Longest(),
                           Frame({0x81, '$', 'H', 'B'}), kBeat});
const std::vector<std::string> kValidItems = {
    "8155F081", "HB", "800155", "80" + std::string(2 * (kMaxTcpPayload - 1), '5'), "81244842", "HB"};

TEST(FrameScanner, ValidStreamPassesByteExactInEveryReceiveSize) {
    for (size_t piece = 1; piece <= kValid.size(); ++piece) {
        FrameScanner scanner;
        Scanned out;
        for (size_t at = 0; at < kValid.size(); at += piece)
            scanner.Feed(std::span(kValid).subspan(at, std::min(piece, kValid.size() - at)), out.Handler());
        EXPECT_EQ(out.items, kValidItems) << "receives of " << piece;
        EXPECT_FALSE(scanner.pending());
    }
}

// A stray frame start whose length runs past the short replies behind it holds them until the line
// falls quiet; resyncing hands them on, in order, and leaves nothing behind.
TEST(FrameScanner, ResyncOnAQuietLineReleasesTheFramesHeldBehindAStrayStart) {
    const Bytes ack = Frame({0x81, 0x07});
    struct Case {
        const char* name;
        Bytes stream;
        std::vector<std::string> beforeResync, afterResync;
    };
    const Case cases[] = {
        {"long length", Join({{0x55, 0xF0, 0x81}, ack, ack}), {}, {"bad", "8107", "8107"}},
        // A second stray start inside the first one's length, then a damaged frame, then the replies.
        {"starts in a row",
         Join({{0x55, 0xF0, 0x81, 0x55, 0x03, 0x81, 0x07, 0x00, 0x55, 0x02, 0x81}, ack, kBeat}),
         {},
         {"bad", "bad", "bad", "8107", "HB"}},
        {"unfinished heartbeat", Join({ack, {'$', 'H'}}), {"8107"}, {}},
        {"reply complete, then a stray start", Join({ack, {0x55, 0x30}}), {"8107"}, {"bad"}},
    };
    for (const Case& c : cases) {
        FrameScanner scanner;
        Scanned out;
        scanner.Feed(c.stream, out.Handler());
        EXPECT_EQ(out.items, c.beforeResync) << c.name;
        EXPECT_TRUE(scanner.pending()) << c.name;
        out.items.clear();
        scanner.Resync(out.Handler());
        EXPECT_EQ(out.items, c.afterResync) << c.name;
        EXPECT_FALSE(scanner.pending()) << c.name;

        // The stream goes on as before.
        out.items.clear();
        scanner.Feed(kValid, out.Handler());
        EXPECT_EQ(out.items, kValidItems) << c.name;
    }
}

TEST(FrameScanner, ResyncStopsWhereTheHandlerStops) {
    const Bytes ack = Frame({0x81, 0x07}), other = Frame({0x81, 0x08});
    FrameScanner scanner;
    scanner.Feed(Join({{0x55, 0xF0, 0x81}, ack, other}), [](const ScannedItem&) { return true; });
    std::vector<ScannedItem::Kind> seen;
    scanner.Resync([&](const ScannedItem& item) {
        seen.push_back(item.kind);
        return item.kind != ScannedItem::Kind::kFrame;
    });
    EXPECT_EQ(seen, (std::vector{ScannedItem::Kind::kBadFrame, ScannedItem::Kind::kFrame}));
    ASSERT_TRUE(scanner.pending()) << "the frame after the stop stays buffered";
    Scanned out;
    scanner.Feed({}, out.Handler());
    EXPECT_EQ(out.items, std::vector<std::string>{"8108"});
}

}  // namespace
}  // namespace dsptune
