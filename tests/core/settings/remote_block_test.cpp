// The remote block on the wire: the learn request and the learned key stored from the processor's
// report, abandoning, writing the block, and the key table the editor and the CLI share.
#include "core/settings/remote_block.h"

#include <gtest/gtest.h>

#include <tuple>

#include "core/link/opcodes.h"
#include "core/settings/remote_keys.h"
#include "support/captured_link.h"

namespace dsptune::testing {
namespace {

constexpr size_t kPayload = 60;

class RemoteBlockTest : public CoreTest {
  protected:
    // What the processor reports for a learned key: [report id, 0x60, c, k, code].
    void Report(uint8_t c, uint8_t key, uint8_t code) {
        // Handed to OnMessage as a received message, so the test takes the same path as a real
        // report.
        const uint8_t m[] = {0x00, op::kLearnKey, c, key, code};
        session.OnMessage(m, sizeof m);
    }
    // The first bytes of the latest payload only, so earlier traffic is ignored. With nothing sent
    // it returns an empty vector, which makes the comparison fail instead of reading past the end.
    // The length must not exceed kPayload.
    Bytes Sent(size_t length) const {
        const std::vector<Bytes> payloads = usb.Payloads(kPayload);
        if (payloads.empty()) return {};
        return Bytes(payloads.back().begin(), payloads.back().begin() + length);
    }
};

TEST_F(RemoteBlockTest, LearningKeySevenStoresTheReportedCodeAndTellsTheOwner) {
    // A fill unlike any reported value shows which bytes the report changes.
    session.device.remote.fill(0x11);
    LearnRemoteKey(session, 7);
    EXPECT_EQ(Sent(3), (Bytes{op::kLearnKey, 7, 0}));

    Report(0x00, 7, 0x45);
    // The report's c goes to byte 0 and the code to the byte with the key's own number, so key 7
    // lands in byte 7.
    EXPECT_EQ(session.device.remote[0], 0x00);
    EXPECT_EQ(session.device.remote[7], 0x45);
    // Starts at 1 because byte 0 has just taken the reported c.
    for (size_t i = 1; i < kRemoteBlockSize; ++i)
        EXPECT_EQ(session.device.remote[i], i == 7 ? 0x45 : 0x11) << i;
    // Exactly one event is expected, with the learned code as its first parameter.
    EXPECT_EQ(events.Events(),
              (std::vector<std::tuple<int, intptr_t, intptr_t>>{{kMsgRemoteProgress, 0x45, 0}}));
}

TEST_F(RemoteBlockTest, AbandoningSendsCancelAndKeepsTheBlock) {
    session.device.remote[7] = 0x45;
    // Has to be set before the learn request, so that the cancel goes out while that request is
    // still open.
    usb.SetAnswering(false);  // the learn is never answered
    LearnRemoteKey(session, 7);
    AbandonRemoteLearning(session);
    // Two bytes per payload are enough to tell the opcodes and the key, and their order shows that
    // the cancel follows the learn request.
    const std::vector<Bytes> payloads = usb.Payloads(2);
    ASSERT_EQ(payloads.size(), 2u);
    EXPECT_EQ(payloads[0], (Bytes{op::kLearnKey, 7}));
    EXPECT_EQ(payloads[1], (Bytes{op::kCancelLearn, 0}));
    EXPECT_EQ(session.device.remote[7], 0x45);
}

TEST_F(RemoteBlockTest, WriteSendsTheThirtyBytesAfterTheOpcode) {
    // Gives 0xA0 to 0xBD, all different and none zero, so the block cannot be confused with the
    // zero expected after it.
    for (size_t i = 0; i < kRemoteBlockSize; ++i) session.device.remote[i] = uint8_t(0xA0 + i);
    WriteRemoteBlock(session);
    Bytes expected{op::kWriteRemote};
    expected.insert(expected.end(), session.device.remote.begin(), session.device.remote.end());
    expected.push_back(0);  // nothing after the block
    EXPECT_EQ(Sent(1 + kRemoteBlockSize + 1), expected);
}

TEST_F(RemoteBlockTest, ReadAsksForTheBlockAndTheReplyReplacesBytesZeroToFifteen) {
    session.device.remote.fill(0x22);
    ReadRemoteBlock(session);
    EXPECT_EQ(Sent(2), (Bytes{op::kReadRemote, 0}));
    // The reply has two leading bytes and 16 of the block's 30. The remaining 14 must keep the
    // 0x22 filled in above, so a read does not replace the whole block.
    uint8_t m[2 + 16] = {0x00, op::kReadRemote};
    for (size_t i = 0; i < 16; ++i) m[2 + i] = uint8_t(i + 1);
    session.OnMessage(m, sizeof m);
    for (size_t i = 0; i < 16; ++i) EXPECT_EQ(session.device.remote[i], i + 1) << i;
    for (size_t i = 16; i < kRemoteBlockSize; ++i) EXPECT_EQ(session.device.remote[i], 0x22) << i;
}

TEST(RemoteKeysTest, NumbersControlsAndCaptionsLookUp) {
    for (int k = 1; k <= kRemoteKeyCount; ++k) {
        const RemoteKey* key = FindRemoteKey(k);
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->number, k);
        // Control ids follow the key numbers without a gap: key 1 is 1599 and key 25 is 1623.
        EXPECT_EQ(key->control(), 1598 + k);
        // Compares pointers: both lookups must return the same table entry, so two keys may not
        // share this caption.
        EXPECT_EQ(FindRemoteKeyByCaption(key->caption[1]), key);
    }
    // Numbers start at 1, so 0 and 26 lie just outside the table and give a null pointer.
    EXPECT_EQ(FindRemoteKey(0), nullptr);
    EXPECT_EQ(FindRemoteKey(26), nullptr);
    const struct {
        const char* caption;
        int number;
    } cases[] = {{"power", 1}, {"MIC VOL+", 12}, {"Down Tone", 25}, {"OK/Enter", 8}};
    for (const auto& c : cases) {
        const RemoteKey* key = FindRemoteKeyByCaption(c.caption);
        ASSERT_NE(key, nullptr) << c.caption;
        EXPECT_EQ(key->number, c.number) << c.caption;
    }
    // A caption has to match in full: part of one is not enough, and a trailing space is not
    // trimmed.
    for (const char* none : {"", "Mic Vol", "Power ", "电源开关"})
        EXPECT_EQ(FindRemoteKeyByCaption(none), nullptr);
}

}  // namespace
}  // namespace dsptune::testing
