/*
 * Feeds byte streams to SimFrameReader and checks the payloads it returns and its count of dropped
 * frames. Good frames come from MakeFrame; Cat joins them with noise, heartbeats or damaged
 * frames. A new reader for each case keeps unfinished bytes and the count from carrying over.
 */
#include "core/sim/sim_frame_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dsptune {
namespace {

Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

Bytes Heartbeat() {
    return {'$', 'H', 'B', '$'};
}

// Flips one bit in the last byte, so the length stays right and the checksum alone is wrong.
Bytes BadChecksum(Bytes frame) {
    frame.back() ^= 0x01;
    return frame;
}

TEST(SimFrameReader, FindsTheGoodFramesInAStream) {
    const Bytes status{kChannelDevice, 0x0E};
    const Bytes version{kChannelDevice, 0x7F};
    const Bytes plugAck{kChannelPlug, 0x06};
    const Bytes f1 = MakeFrame(status), f2 = MakeFrame(version), f3 = MakeFrame(plugAck);
    const struct {
        const char* name;
        Bytes stream;
        std::vector<Bytes> payloads;
        // Noise, heartbeats and an unfinished tail leave this at 0; a bad checksum, an impossible
        // length or a missing channel adds 1.
        size_t dropped;
    } cases[] = {
        {"two frames", Cat({f1, f2}), {status, version}, 0},
        {"heartbeat echoes between frames", Cat({Heartbeat(), f1, Heartbeat(), f3}), {status, plugAck}, 0},
        {"noise before a frame", Cat({{0x00, 0x12, 'j', 'u', 'n', 'k'}, f2}), {version}, 0},
        {"bad checksum, then a good frame", Cat({BadChecksum(f1), f2}), {version}, 1},
        {"a stray start byte with a huge length", Cat({{kFrameStart, 0xFF, 0x00}, f2}), {version}, 1},
        {"a frame without a channel", Cat({{kFrameStart, 0x01, 0xFE}, f1}), {status}, 1},
        {"only a partial frame", Bytes(f1.begin(), f1.end() - 1), {}, 0},
    };
    for (const auto& c : cases) {
        SimFrameReader reader;
        EXPECT_EQ(reader.Feed(c.stream), c.payloads) << c.name;
        EXPECT_EQ(reader.dropped(), c.dropped) << c.name;
    }
}

TEST(SimFrameReader, JoinsAFrameSplitAcrossReceives) {
    const Bytes payload{kChannelDevice, 0x30, 0x0D, 0x90, 46};
    const Bytes frame = MakeFrame(payload);
    SimFrameReader reader;
    // Every byte but the last must return nothing, so the payload at the end proves that partial
    // input is kept between calls.
    for (size_t i = 0; i + 1 < frame.size(); ++i) EXPECT_TRUE(reader.Feed(Bytes{frame[i]}).empty()) << i;
    EXPECT_EQ(reader.Feed(Bytes{frame.back()}), std::vector<Bytes>{payload});
}

}  // namespace
}  // namespace dsptune
