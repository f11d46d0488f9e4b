// The TCP transport against a scripted host on 127.0.0.1: framing of received bytes, the heartbeat and
// busy markers, the watchdog, the closing notice and the writer's coalescing queue.
#include "core/link/tcp_transport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/link/senders.h"
#include "core/link/tcp_connect.h"
#include "core/state/device_state.h"
#include "core/state/session.h"
#include "held_owner.h"
#include "support/captured_link.h"
#include "tcp_test_peer.h"

namespace dsptune::testing {
namespace {

Bytes Text(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

Bytes WithBadChecksum(Bytes frame) {
    frame.back() ^= 0x01;
    return frame;
}

// The processor's opcode-9 echo marks the parameters modified; opcode 7 reports the mode slot.
const Bytes kEcho = DeviceFrame({0x09, 0x00, 0x05, 0x10, 0x01, 0x00, 0x00, 0x00, 0x01});
Bytes SlotFrame(uint8_t slot) {
    return DeviceFrame({0x07, slot});
}

class TcpLinkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        session.SetEvents(&events);
        session.link.networkMode = true;
        ASSERT_TRUE(session.ConnectTcp({"127.0.0.1", peer.port()}));
        peer.Accept();
    }
    void TearDown() override {
        session.tcp().Close(false);
        session.SetEvents(nullptr);
    }
    bool Posted(int message) const {
        const auto all = events.Events();
        return std::any_of(all.begin(), all.end(), [&](const auto& e) { return std::get<0>(e) == message; });
    }

    TcpTestPeer peer;
    RecordedEvents events;
    Session session;
};

struct ReceiveCase {
    const char* name;
    std::vector<Bytes> receives;  // each sent on its own, after the previous one was taken in
    bool echoed;                  // the first receive is a heartbeat that must come back
    bool modified;                // the opcode-9 echo was dispatched
    uint8_t slot;                 // the slot of the last frame
};

class TcpReceiveTest : public TcpLinkTest, public ::testing::WithParamInterface<ReceiveCase> {};

TEST_P(TcpReceiveTest, DispatchesTheFramesItCarries) {
    const ReceiveCase& c = GetParam();
    for (size_t i = 0; i < c.receives.size(); ++i) {
        peer.Send(c.receives[i]);
        if (i == 0 && c.echoed)
            EXPECT_EQ(peer.Read(4), Text("$HB$"));
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(50));  // let it arrive as its own receive
    }
    ASSERT_TRUE(Eventually([&] { return session.link.currentModeSlot == c.slot; }));
    EXPECT_EQ(session.link.parametersModified, c.modified);
    EXPECT_TRUE(session.link.connected);
}

const Bytes kSplit = Join({kEcho, SlotFrame(2)});

INSTANTIATE_TEST_SUITE_P(
    Framing, TcpReceiveTest,
    ::testing::Values(
        ReceiveCase{"HeartbeatAloneThenFrame", {Text("$HB$"), SlotFrame(2)}, true, false, 2},
        ReceiveCase{"HeartbeatFollowedByFrames", {Join({Text("$HB$"), kEcho, SlotFrame(3)})}, true, true, 3},
        ReceiveCase{"TwoFramesInOneReceive", {Join({kEcho, SlotFrame(1)})}, false, true, 1},
        ReceiveCase{"FrameSplitOverTwoReceives",
                    {Bytes(kSplit.begin(), kSplit.begin() + 6), Bytes(kSplit.begin() + 6, kSplit.end())},
                    false,
                    true,
                    2},
        ReceiveCase{"BadChecksumDroppedNextFrameDispatched",
                    {Join({WithBadChecksum(kEcho), SlotFrame(3)})},
                    false,
                    false,
                    3},
        ReceiveCase{
            "GarbageBeforeFrame", {Join({Bytes{0x01, 0x02, '$', 0x03}, SlotFrame(2)})}, false, false, 2},
        // A start byte announcing 257 bytes, 248 more, then 11: more than one receive's 260 bytes.
        ReceiveCase{"StartByteAnnouncingMoreThanAReceiveIsSkipped",
                    {Join({Bytes{0x55, 0xFF}, Bytes(248, 0x00)}), Join({Bytes(5, 0x00), SlotFrame(2)})},
                    false,
                    false,
                    2},
        ReceiveCase{"StrayStartAndLengthBytesCostNoFrame",
                    {Join({Bytes{0x55, 0xFF}, kEcho, SlotFrame(2)})},
                    false,
                    true,
                    2},
        // 0x55, L = 8, channel, then the 6-byte slot frame and one byte: ten bytes with a bad checksum.
        ReceiveCase{"BadFrameDropsOnlyItsStartByte",
                    {Join({Bytes{0x55, 0x08, 0x81}, SlotFrame(2), Bytes{0x00}})},
                    false,
                    false,
                    2},
        ReceiveCase{"GarbageInItsOwnReceive",
                    {Bytes{0x01, 0x02, 0x03}, Join({kEcho, SlotFrame(1)})},
                    false,
                    true,
                    1}),
    [](const auto& info) { return std::string(info.param.name); });

struct EchoCase {
    const char* name;
    std::vector<Bytes> receives;  // each sent on its own
    size_t echoes;                // heartbeats that must come back, once each
};

class TcpHeartbeatTest : public TcpLinkTest, public ::testing::WithParamInterface<EchoCase> {};

TEST_P(TcpHeartbeatTest, EchoesEveryHeartbeatBetweenFramesOnce) {
    const EchoCase& c = GetParam();
    for (const Bytes& receive : c.receives) {
        peer.Send(receive);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));  // let it arrive as its own receive
    }
    peer.Send(SlotFrame(3));  // once dispatched, every echo before it is on the wire
    ASSERT_TRUE(Eventually([&] { return session.link.currentModeSlot == 3; }));
    Bytes expected;
    for (size_t i = 0; i < c.echoes; ++i) expected = Join({expected, Text("$HB$")});
    EXPECT_EQ(peer.ReadAvailable(), expected);
    EXPECT_TRUE(session.link.connected);
}

INSTANTIATE_TEST_SUITE_P(
    Heartbeats, TcpHeartbeatTest,
    ::testing::Values(EchoCase{"Alone", {Text("$HB$")}, 1},
                      EchoCase{"TwoInOneReceive", {Text("$HB$$HB$")}, 2},
                      EchoCase{"AfterAFrame", {Join({SlotFrame(2), Text("$HB$")})}, 1},
                      EchoCase{"BetweenFrames", {Join({kEcho, Text("$HB$"), SlotFrame(1)})}, 1},
                      EchoCase{"AfterNoise", {Join({Bytes{0x01, '$'}, Text("$HB$")})}, 1},
                      EchoCase{"SplitOverTwoReceives", {Text("$H"), Text("B$")}, 1},
                      EchoCase{
                          "InsideAFrameIsFrameData", {DeviceFrame({0x80, '$', 'H', 'B', '$', 0x00})}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct LengthCase {
    const char* name;
    Bytes payload;  // a device payload, framed as the host frames it
    std::function<void(const DeviceState&, const Image&)> expect;  // given the image before the message
};

class TcpLengthTest : public TcpLinkTest, public ::testing::WithParamInterface<LengthCase> {};

// The dispatcher is handed the frame's TCP payload and nothing more: a reply shorter than it announces
// never stores the checksum byte behind it.
TEST_P(TcpLengthTest, TheChecksumByteIsNoData) {
    const Image before = session.device.image;
    peer.Send(Join({MakeFrame(WithChannel(kChannelDevice, GetParam().payload)), SlotFrame(2)}));
    ASSERT_TRUE(Eventually([&] { return session.link.currentModeSlot == 2; }));
    GetParam().expect(session.device, before);
}

Bytes Numbered(std::initializer_list<uint8_t> head, size_t count) {
    Bytes out(head);
    for (size_t i = 0; i < count; ++i) out.push_back(uint8_t(0xA0 + i));
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    ShortReplies, TcpLengthTest,
    ::testing::Values(
        // Image chunk 10 (bytes 560..615) announced with 56 bytes, 55 sent.
        LengthCase{"ImageChunkOneByteShort", Numbered({0x30, 0x02, 0x30, 56}, 55),
                   [](const DeviceState& device, const Image& before) {
                       const Image& image = device.image;
                       EXPECT_EQ(Bytes(image.begin() + 560, image.begin() + 615), Numbered({}, 55));
                       EXPECT_EQ(image[615], before[615]);
                   }},
        LengthCase{"VersionWithFiveOfSixExtras",
                   {0x7F, 20, 0, 1, 2, 3, 4, 5},
                   [](const DeviceState& device, const Image&) {
                       EXPECT_EQ(device.identity.protocolVersion(), 20u);
                       EXPECT_EQ(device.extras, (std::array<uint8_t, kDeviceExtrasSize>{}));
                   }},
        LengthCase{"VersionWithAllExtras",
                   {0x7F, 20, 0, 1, 2, 3, 4, 5, 6},
                   [](const DeviceState& device, const Image&) {
                       EXPECT_EQ(device.extras, (std::array<uint8_t, kDeviceExtrasSize>{1, 2, 3, 4, 5, 6}));
                   }},
        LengthCase{
            "ModelNameWithoutItsZero",
            {0x80, 'A', 'B', 'C'},
            [](const DeviceState& device, const Image&) { EXPECT_EQ(device.identity.modelName(), "ABC"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A literal address is connected to as it stands; a name goes through the resolver, whose addresses
// are tried in turn (localhost may name ::1 first, where nothing listens).
TEST(TcpConnect, ReachesTheHostByLiteralAddressAndByName) {
    for (const char* host : {"127.0.0.1", "localhost"}) {
        TcpTestPeer peer;
        const Result<SocketHandle> fd = ConnectTcpSocket(host, peer.port());
        ASSERT_TRUE(fd) << host;
        peer.Accept();
        CloseSocket(*fd);
        EXPECT_TRUE(peer.ClientClosed()) << host;
    }
    EXPECT_EQ(ConnectTcpSocket("no-such-host.invalid", 30303).failure().error, LinkError::kUnknownHost);
}

TEST_F(TcpLinkTest, BusyMarkerPosts1007AndDropsTheRestOfItsReceive) {
    peer.Send(Join({Text("ISCONNECTED"), kEcho}));
    ASSERT_TRUE(Eventually([&] { return Posted(kMsgHostBusy); }));
    peer.Send(SlotFrame(3));
    ASSERT_TRUE(Eventually([&] { return session.link.currentModeSlot == 3; }));
    EXPECT_FALSE(session.link.parametersModified);
    EXPECT_TRUE(session.link.connected);
}

TEST_F(TcpLinkTest, HostClosingTheLineEndsTheConnection) {
    TraceLog trace;
    Bytes status(1 + kStatusSize, 0x5A);
    status[0] = 0x0E;
    peer.Send(Join({MakeFrame(WithChannel(kChannelDevice, status)), SlotFrame(2)}));
    ASSERT_TRUE(Eventually([&] { return session.link.currentModeSlot == 2; }));
    ASSERT_EQ(session.device.status[0], 0x5A);
    session.link.pollAllowed = true;

    peer.Close();
    ASSERT_TRUE(Eventually([&] { return trace.Count("End thread: RecvThreadProc \n") == 1; }));
    EXPECT_FALSE(session.link.connected);
    EXPECT_EQ(session.device.status.Snapshot(), StatusReport::Bytes{});
    EXPECT_FALSE(session.link.pollAllowed);
    EXPECT_TRUE(session.link.readThreadEnd);
    EXPECT_FALSE(Posted(kMsgHostTimeout));
}

TEST_F(TcpLinkTest, WatchdogGivesUpOnASilentHost) {
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(Eventually([&] { return Posted(kMsgHostTimeout); }));
    const auto silence = std::chrono::steady_clock::now() - start;
    EXPECT_GE(silence, kSilenceLimit + kSilentTicksAllowed * kWatchdogTick);  // the sixth silent tick
    EXPECT_FALSE(session.link.connected);
    EXPECT_TRUE(peer.ClientClosed());
}

TEST_F(TcpLinkTest, CloseWithNoticeSendsOpcode138AheadOfTheQueue) {
    session.link.sessionReady = true;
    const uint8_t status[] = {0x0E};
    SendPayload(session.transport(), status, true);
    EXPECT_EQ(peer.ReadFrame(), DeviceFrame({0x0E}));
    SendPayload(session.transport(), status, true);  // waits in the queue for the reply that never comes
    session.tcp().Close(true);
    EXPECT_EQ(peer.ReadFrame(), (Bytes{0x55, 0x03, 0x81, 0x8A, 0xF7}));
    EXPECT_TRUE(peer.ClientClosed());
    EXPECT_FALSE(session.link.connected);
}

class TcpHeldReceiverTest : public TcpLinkTest {
  protected:
    void SetUp() override {
        TcpLinkTest::SetUp();
        session.SetEvents(&owner);
    }
    TraceLog trace;
    HoldingOwner owner;
};

// The receiver delivers a learned key (1001) to an owner that does not answer: closing does not wait
// for it, and once let go it leaves without touching the next connection.
TEST_F(TcpHeldReceiverTest, CloseAbandonsAReceiverHeldByTheOwner) {
    peer.Send(Join({DeviceFrame({0x60, 0x00, 0x07, 0x45}), SlotFrame(3)}));
    ASSERT_TRUE(owner.WaitHeld());

    session.tcp().Close(false);
    EXPECT_FALSE(session.link.connected);
    EXPECT_TRUE(peer.ClientClosed());

    TcpTestPeer next;
    ASSERT_TRUE(session.ConnectTcp({"127.0.0.1", next.port()}));
    next.Accept();
    session.link.pollAllowed = true;
    owner.Release();
    ASSERT_TRUE(Eventually([&] { return trace.Count("End thread: RecvThreadProc \n") == 1; }));
    EXPECT_EQ(session.device.remote[7], 0x45);
    EXPECT_EQ(session.link.currentModeSlot, 0);  // the frame behind the held one belonged to the old link
    EXPECT_TRUE(session.link.connected);
    EXPECT_TRUE(session.link.pollAllowed);
    EXPECT_FALSE(session.link.readThreadEnd);
    next.Send(SlotFrame(2));
    EXPECT_TRUE(Eventually([&] { return session.link.currentModeSlot == 2; }));
}

class TcpCoalesceTest : public TcpLinkTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TcpCoalesceTest, WritesToOneAddressQueuedBehindAFrame) {
    const bool coalesce = GetParam();
    session.link.sessionReady = true;
    session.link.coalesceWrites = coalesce;
    const auto write = [&](uint8_t address, uint32_t value) {
        WriteDspWords(session.transport(), 5, address, &value, 1);
    };

    write(0x20, 7);
    ASSERT_EQ(peer.ReadFrame(), DeviceFrame({0x09, 0x00, 0x05, 0x20, 0x01, 0x00, 0x00, 0x00, 0x07}));
    write(0x10, 1);  // the writer waits for the reply to the first frame
    write(0x10, 2);
    write(0x30, 3);

    std::vector<Bytes> expected;
    if (!coalesce) expected.push_back(DeviceFrame({0x09, 0x00, 0x05, 0x10, 0x01, 0x00, 0x00, 0x00, 0x01}));
    expected.push_back(DeviceFrame({0x09, 0x00, 0x05, 0x10, 0x01, 0x00, 0x00, 0x00, 0x02}));
    expected.push_back(DeviceFrame({0x09, 0x00, 0x05, 0x30, 0x01, 0x00, 0x00, 0x00, 0x03}));
    for (const Bytes& frame : expected) {
        peer.Send(SlotFrame(1));
        EXPECT_EQ(peer.ReadFrame(), frame);
    }
}

INSTANTIATE_TEST_SUITE_P(CoalesceWrites, TcpCoalesceTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

}  // namespace
}  // namespace dsptune::testing
