// Inbound plug-controller frames (opcode 18) as USB reports: what is acknowledged, what reaches the
// node table, the mirror, the flags and the owner, and what a short or overlong frame cannot do.
#include "core/state/plug_frames.h"

#include <gtest/gtest.h>

#include <mutex>

#include "core/link/zwave_frame.h"
#include "support/captured_link.h"

namespace dsptune::testing {
namespace {

class PlugEvents : public RecordedEvents {
  public:
    void PlugEvent(uint8_t function, uint32_t value) override {
        std::lock_guard guard(lock);
        posted.emplace_back(function, value);
    }
    std::mutex lock;
    std::vector<std::pair<uint8_t, uint32_t>> posted;
};

class PlugFramesTest : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        session.SetEvents(&plugEvents);
        session.plugs.waits.ackPause = std::chrono::milliseconds(0);
    }
    // A report [2, 18, length, 01, L, 00, data..., checksum] carrying a request frame of data.
    void Receive(const Bytes& data) {
        const Bytes frame = zwave::MakeFrame(data);
        Report report{kReportId, 0x12, uint8_t(frame.size())};
        std::copy(frame.begin(), frame.end(), report.begin() + 3);
        session.OnMessage(report.data(), report.size());
    }
    PlugEvents plugEvents;
};

TEST_F(PlugFramesTest, AnAcknowledgementIsNeitherAcknowledgedNorHandled) {
    const Report ack{kReportId, 0x12, 0x01, zwave::kAck, 0x00, 0x00, zwave::kAddNode, 0x30, 0x05, 0x09};
    session.OnMessage(ack.data(), ack.size());
    EXPECT_TRUE(usb.Payloads(3).empty());
    EXPECT_TRUE(plugEvents.posted.empty());
    EXPECT_FALSE(session.plugs.nodes.present(9));
}

TEST_F(PlugFramesTest, ANodeListReplacesTheTableAndNodeOneIsNoPlug) {
    session.plugs.nodes.SetPresent(40, true);
    Receive({zwave::kNodeList, 5, 8, 29, 0x01});  // node 1 only; the mask ends with the frame
    EXPECT_EQ(usb.Payloads(3), (std::vector<Bytes>{{0x12, 0x01, 0x06}}));
    EXPECT_TRUE(session.plugs.nodeListArrived);
    EXPECT_TRUE(session.plugs.nodes.present(1));
    EXPECT_TRUE(session.plugs.nodes.Plugs().empty());

    Bytes all{zwave::kNodeList, 5, 8, 200};  // a mask length past the 29 bytes the nodes have
    all.resize(4 + 40, 0xFF);
    Receive(all);
    EXPECT_EQ(session.plugs.nodes.Plugs().size(), 231u);  // 2..232, nothing beyond
    EXPECT_EQ(session.plugs.nodes.Plugs().back(), 232);
}

TEST_F(PlugFramesTest, CallbacksSetTheCompletionFlagAsTheirIdSays) {
    const struct {
        Bytes data;
        bool completes;
        std::pair<uint8_t, uint32_t> posted;
    } cases[] = {
        {{zwave::kSendData, 0x43, 0}, true, {0x13, 0x430000}},
        {{zwave::kSendData, 0x44, 0}, false, {0x13, 0x440000}},  // infrared: the plug's report completes
        {{zwave::kSendData, 0x44, 1}, true, {0x13, 0x440001}},
        {{zwave::kApplicationCommand, 0, 7, 3, 0x20, 0x03, 6}, true, {0x04, 0x070006}},
        {{zwave::kSetDefault, 2}, true, {0x42, 0}},
        {{zwave::kAddNode, 0x30, 1, 0}, false, {0x4A, 1}},
        {{zwave::kRemoveNode, 0x09, 6, 0}, false, {0x4B, 6}},  // node 0: nothing marked absent
    };
    for (const auto& c : cases) {
        session.plugs.completion = 0;
        plugEvents.posted.clear();
        Receive(c.data);
        EXPECT_EQ(bool(session.plugs.completion), c.completes) << int(c.data[0]);
        EXPECT_EQ(plugEvents.posted, (std::vector<std::pair<uint8_t, uint32_t>>{c.posted})) << int(c.data[0]);
    }
    EXPECT_EQ(session.plugs.nodes.lastValue(7), 6);

    // The send-data response [13, accepted] carries no status: it completes nothing.
    session.plugs.completion = 0;
    plugEvents.posted.clear();
    Receive({zwave::kSendData, 0x01});
    EXPECT_FALSE(session.plugs.completion);
    EXPECT_TRUE(plugEvents.posted.empty());
}

TEST_F(PlugFramesTest, AnAddedNodeGetsTheTemplateAndARemovedOneGoesAbsent) {
    PlugRecordBytes lamp{};
    lamp[0] = 2;
    lamp[4] = 'L';
    session.plugs.SetAddTemplate(lamp);
    Receive({zwave::kAddNode, 0x30, 5, 12});
    EXPECT_TRUE(session.plugs.nodes.present(12));
    EXPECT_EQ(session.plugs.memory.Record(12), lamp);
    EXPECT_EQ(plugEvents.posted.back(), (std::pair<uint8_t, uint32_t>{0x4A, 12 << 16 | 5}));
    Receive({zwave::kRemoveNode, 0x09, 6, 12});
    EXPECT_FALSE(session.plugs.nodes.present(12));
    Receive({zwave::kAddNode, 0x30, 5, 240});  // no such node id: nothing stored
    EXPECT_EQ(plugEvents.posted.size(), 2u);
}

TEST_F(PlugFramesTest, AShortTcpMessageReadsNothingBeyondItsEnd) {
    const uint8_t shortReport[] = {0x80, 0x12, 0x09, 0x01, 0x09, 0x00, zwave::kApplicationCommand, 0, 7, 200};
    session.OnMessage(shortReport, sizeof shortReport);  // the command length points far past the end
    EXPECT_TRUE(plugEvents.posted.empty());
    EXPECT_EQ(session.plugs.nodes.lastValue(7), 0);
}

}  // namespace
}  // namespace dsptune::testing
