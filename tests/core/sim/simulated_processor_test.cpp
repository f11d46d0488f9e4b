/*
 * Calls SimulatedProcessor::Handle with bare opcode payloads, without sockets or frames, and
 * checks the replies together with the state behind them: live image, slots, settings, remote
 * block and plug memory. Expected images start from Factory or from a snapshot taken before the
 * write, change just the bytes that should move, and are compared whole, so a stray write shows.
 * Learned keys take another path: Handle returns nothing and the message arrives later through the
 * sink. The fixture gives each of its tests a new processor with a fixed seed.
 */
#include "core/sim/simulated_processor.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "core/link/opcodes.h"
#include "core/state/default_image.h"
#include "core/state/image_walk.h"

namespace dsptune {
namespace {

Image Factory() {
    Image image{};
    BuildDefaultImage(image);
    return image;
}

Bytes Text(uint8_t opcode, const std::string& text) {
    Bytes reply{opcode};
    reply.insert(reply.end(), text.begin(), text.end());
    reply.push_back(0);
    return reply;
}

// The address goes high byte first: 3472 is 0x0D90 and is sent as 0x0D, 0x90. The length is
// separate from data, so a test can claim more bytes than it carries.
Bytes Block(uint8_t opcode, uint16_t address, uint8_t length, const Bytes& data = {}) {
    Bytes payload{opcode, uint8_t(address >> 8), uint8_t(address), length};
    payload.insert(payload.end(), data.begin(), data.end());
    return payload;
}

// Counting bytes make a shifted or clipped copy visible; values wrap after 255.
Bytes Pattern(size_t n, uint8_t first) {
    Bytes bytes(n);
    for (size_t i = 0; i < n; ++i) bytes[i] = uint8_t(first + i);
    return bytes;
}

// Opcode 9 for one record: [9, 0, module, address, n, words].
Bytes DspWrite(uint8_t module, uint8_t address, const Bytes& words) {
    // The count is in four-byte words, so 20 bytes give 5.
    Bytes payload{op::kDspWrite, 0x00, module, address, uint8_t(words.size() / 4)};
    payload.insert(payload.end(), words.begin(), words.end());
    return payload;
}

// The image offset of the first word of (module, address).
size_t WordOffset(const Image& image, uint8_t module, uint8_t address) {
    const std::vector<DspRecordRef> records = WalkDspRecords(image);
    const DspRecordRef* record = FindDspRecord(records, module, address);
    EXPECT_NE(record, nullptr);
    // EXPECT does not stop this function, which returns a value and so cannot use ASSERT; the null
    // check avoids following a missing record.
    return record ? record->wordOffset() : 0;
}

class SimulatedProcessorTest : public ::testing::Test {
  protected:
    std::vector<Bytes> Send(const Bytes& payload) { return sim.Handle(payload); }
    // For requests with exactly one reply. The payload must not be empty, since the failure text
    // reads its first byte; a missing reply is returned as empty bytes.
    Bytes One(const Bytes& payload) {
        const std::vector<Bytes> replies = sim.Handle(payload);
        EXPECT_EQ(replies.size(), 1u) << "opcode " << int(payload[0]);
        return replies.empty() ? Bytes{} : replies[0];
    }

    SimulatedProcessor sim{SimOptions{.model = "PINE", .protocolVersion = 20, .seed = 7}};
};

TEST_F(SimulatedProcessorTest, AnswersIdentityAndSimpleRequests) {
    const struct {
        Bytes request;
        Bytes reply;
    } cases[] = {
        {{op::kModelName}, Text(op::kModelName, "PINE")},
        {{op::kDspVersion}, Text(op::kDspVersion, kSimDspVersion)},
        {{op::kMcuVersion}, Text(op::kMcuVersion, kSimMcuVersion)},
        {{op::kProtocolVersion}, {op::kProtocolVersion, 20, 0, 0, 0, 0, 0, 0, 0}},
        {{op::kGetSlot}, {op::kGetSlot, 0}},
        {{op::kReadMachine}, {op::kReadMachine, 0, 0, 0, 0, 0, 99, 99, 0, 0, 0, 0, 0, 0, 0}},
        {{op::kReadRemote}, {op::kReadRemote, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {{op::kImageStore}, {op::kImageStore}},
        {{op::kCancelLearn}, {op::kCancelLearn}},
        {{0x42, 1, 2}, {0x42}},  // unknown opcodes are answered with themselves
    };
    for (const auto& c : cases) EXPECT_EQ(One(c.request), c.reply) << "opcode " << int(c.request[0]);

    // Answered with nothing: the PC's leave notice, a plug-controller acknowledgement, an empty payload.
    for (const Bytes& silent : {Bytes{op::kPcLeaving}, Bytes{op::kPlugFrame, 0x01, 0x06}, Bytes{}})
        EXPECT_TRUE(Send(silent).empty());
    // Payloads that get no reply are recorded too, even the empty one: 10 cases and 3 silent ones
    // make 13.
    EXPECT_EQ(sim.Received().size(), std::size(cases) + 3);
}

// The record keeps the most recent payloads up to its limit; a limit of 0 keeps none.
TEST(SimulatedProcessorRecord, KeepsOnlyTheMostRecentPayloads) {
    const struct {
        size_t limit;
        std::vector<Bytes> kept;
    } cases[] = {
        {0, {}},
        {2, {{op::kGetSlot}, {op::kModelName}}},
        {5, {{op::kProtocolVersion}, {op::kGetSlot}, {op::kModelName}}},
    };
    for (const auto& c : cases) {
        SimulatedProcessor sim{SimOptions{.recordLimit = c.limit}};
        // Three payloads go in, so limit 2 loses the oldest, kProtocolVersion, while limit 5 keeps
        // all three in arrival order.
        for (uint8_t opcode : {op::kProtocolVersion, op::kGetSlot, op::kModelName}) sim.Handle(Bytes{opcode});
        EXPECT_EQ(sim.Received(), c.kept) << "limit " << c.limit;
    }
}

TEST_F(SimulatedProcessorTest, ReportsTheProtocolVersionItIsGiven) {
    sim.SetProtocolVersion(17);
    EXPECT_EQ(One({op::kProtocolVersion})[1], 17);
}

TEST_F(SimulatedProcessorTest, ShortRequestsAreAnsweredWithoutTouchingState) {
    // Incomplete requests still get their opcode back, so a sender waiting for an answer receives
    // one; the snapshot shows whether the live image was written.
    const Image before = sim.image();
    for (const Bytes& request : {Bytes{op::kImageRead}, Bytes{op::kImageWrite, 0x00}, Bytes{op::kDspWrite, 0},
                                 Bytes{op::kLoadSlot}, Bytes{op::kStoreSlot, 4}, Bytes{op::kPlugRead, 1},
                                 Bytes{op::kWriteMachine}, Bytes{op::kWriteRemote}, Bytes{op::kEqBlockWrite}})
        EXPECT_EQ(One(request), Bytes{request[0]}) << "opcode " << int(request[0]);
    EXPECT_EQ(sim.image(), before);
    EXPECT_EQ(sim.currentSlot(), 0);
}

TEST_F(SimulatedProcessorTest, ImageBlocksAreClippedAtTheImageEnd) {
    const Image factory = Factory();
    const Bytes tail = Pattern(46, 0x10);
    // The image holds 3518 bytes, so 46 bytes from 3472 end exactly at its last byte, 3517.
    EXPECT_EQ(One(Block(op::kImageWrite, 3472, 46, tail)), Bytes{op::kImageWrite});

    const struct {
        uint16_t address;
        uint8_t length;
        Bytes data;
    } reads[] = {
        {3472, 46, tail},                                        // the last chunk of a full read
        {3472, 56, tail},                                        // asking past the end gets what exists
        {3517, 1, {uint8_t(0x10 + 45)}},                         // the last byte
        {3518, 56, {}},                                          // nothing beyond the image
        {0, 200, Bytes(factory.begin(), factory.begin() + 56)},  // at most one report of data
    };
    for (const auto& r : reads)
        EXPECT_EQ(One(Block(op::kImageRead, r.address, r.length)),
                  Block(op::kImageRead, r.address, uint8_t(r.data.size()), r.data))
            << r.address;

    // A write that claims more bytes than it carries, or runs past the end, stores only what fits.
    const Image before = sim.image();
    // The write claims 56 bytes and carries 10, but only 3510 to 3517 exist, so the first 8 are
    // stored.
    One(Block(op::kImageWrite, 3510, 56, Pattern(10, 0xA0)));
    Image expected = before;
    std::copy_n(Pattern(8, 0xA0).begin(), 8, expected.begin() + 3510);
    EXPECT_EQ(sim.image(), expected);
    One(Block(op::kImageWrite, 3600, 4, Pattern(4, 1)));
    EXPECT_EQ(sim.image(), expected);
}

TEST_F(SimulatedProcessorTest, DspWritesLandInTheirImageRecordOnly) {
    const Image factory = Factory();
    const size_t micVolume = WordOffset(factory, 1, 14);
    const Bytes word{0x3F, 0x80, 0x00, 0x01};
    EXPECT_EQ(One(DspWrite(1, 14, word)), Bytes{op::kDspWrite});
    Image expected = factory;
    std::copy(word.begin(), word.end(), expected.begin() + micVolume);
    EXPECT_EQ(sim.image(), expected);

    // Biquad coefficients (five words) and unknown records have no image place.
    One(DspWrite(5, 20, Pattern(20, 1)));
    One(DspWrite(99, 1, word));
    // A count that promises more words than the payload carries is not stored.
    Bytes truncated = DspWrite(5, 17, word);  // a two-word record
    // Byte 4 is the word count. Two words fit this record, so the missing four data bytes are the
    // only thing wrong with the request.
    truncated[4] = 2;
    One(truncated);
    EXPECT_EQ(sim.image(), expected);
}

TEST_F(SimulatedProcessorTest, EqBlockWritesAreImageBytesBelow1422) {
    const Bytes band{0x00, 0xB4, 0x03, 0xE8, 0x05, 0x86, 0x01};
    // Offset 21 is the fourth seven-byte band. An EQ write must show through both read opcodes, as
    // both look at the same image bytes.
    EXPECT_EQ(One(Block(op::kEqBlockWrite, 7 * 3, 7, band)), Bytes{op::kEqBlockWrite});
    EXPECT_EQ(One(Block(op::kImageRead, 7 * 3, 7)), Block(op::kImageRead, 7 * 3, 7, band));
    EXPECT_EQ(One(Block(op::kEqBlockRead, 7 * 3, 7)), Block(op::kEqBlockRead, 7 * 3, 7, band));

    // The EQ block ends at 1421: a record written across it leaves the first DSP record intact.
    One(Block(op::kEqBlockWrite, 1418, 8, Pattern(8, 0x70)));
    // Eight bytes from 1418 would reach 1425; only the four up to 1421 are stored, 0x70 to 0x73.
    const Image image = sim.image();
    EXPECT_EQ(Bytes(image.begin() + 1418, image.begin() + 1422), Pattern(4, 0x70));
    const Image factory = Factory();
    EXPECT_EQ(Bytes(image.begin() + 1422, image.begin() + 1425),
              Bytes(factory.begin() + 1422, factory.begin() + 1425));
    // From 1420 just two bytes of the block remain, and they hold 0x72 and 0x73 from the write
    // above.
    EXPECT_EQ(One(Block(op::kEqBlockRead, 1420, 8)), Block(op::kEqBlockRead, 1420, 2, Pattern(2, 0x72)));
}

TEST_F(SimulatedProcessorTest, ModeSlotsStoreLoadAndReset) {
    const Image factory = Factory();
    One(DspWrite(1, 14, {0x3E, 0x80, 0x00, 0x00}));
    const Image edited = sim.image();
    // Without a real change, the slot checks below would pass even if storing did nothing.
    ASSERT_NE(edited, factory);
    EXPECT_EQ(One({op::kStoreSlot, 2}), Bytes{op::kStoreSlot});
    EXPECT_EQ(sim.slotImage(2), edited);
    EXPECT_EQ(sim.slotImage(1), factory);

    // Loading replaces the live image, so the edit survives only in slot 2, and the loaded slot
    // becomes current.
    EXPECT_EQ(One({op::kLoadSlot, 1}), Bytes{op::kLoadSlot});
    EXPECT_EQ(sim.image(), factory);
    EXPECT_EQ(One({op::kGetSlot}), (Bytes{op::kGetSlot, 1}));

    EXPECT_EQ(One({op::kLoadSlot, 2}), Bytes{op::kLoadSlot});
    EXPECT_EQ(sim.image(), edited);
    EXPECT_EQ(sim.currentSlot(), 2);

    // Resetting a slot restores its factory parameters and makes it the current, loaded slot.
    One({op::kSelectSlot, 0});
    // Slot 0 was selected first, so finding slot 2 current afterwards shows that the reset itself
    // moved it.
    EXPECT_EQ(One({op::kResetSlot, 2}), Bytes{op::kResetSlot});
    EXPECT_EQ(sim.slotImage(2), factory);
    EXPECT_EQ(sim.image(), factory);
    EXPECT_EQ(sim.currentSlot(), 2);
}

TEST_F(SimulatedProcessorTest, MachineResetNeedsItsKeyAndRestoresFactoryState) {
    One(DspWrite(1, 14, {0x3E, 0x80, 0, 0}));
    One({op::kStoreSlot, 3});
    Bytes settings{op::kWriteMachine};
    // Values 1 to 14 differ from the factory's 0 and 99, so a restored setting is recognisable.
    for (int i = 0; i < 14; ++i) settings.push_back(uint8_t(i + 1));
    One(settings);

    // A wrong key gets the same reply as the right one, so only the image tells whether the reset
    // took place.
    EXPECT_EQ(One({op::kResetMachine, 0x55}), Bytes{op::kResetMachine});
    EXPECT_NE(sim.image(), Factory());

    EXPECT_EQ(One({op::kResetMachine, op::kResetMachineKey}), Bytes{op::kResetMachine});
    EXPECT_EQ(sim.image(), Factory());
    EXPECT_EQ(sim.slotImage(3), Factory());
    EXPECT_EQ(sim.currentSlot(), 0);
    EXPECT_EQ(sim.machineSettings()[5], 99);
    EXPECT_EQ(sim.machineSettings()[0], 0);
}

TEST_F(SimulatedProcessorTest, MachineSettingsAndRemoteBlockRoundTrip) {
    Bytes settings{op::kWriteMachine};
    for (int i = 0; i < 14; ++i) settings.push_back(uint8_t(0x20 + i));
    EXPECT_EQ(One(settings), Bytes{op::kWriteMachine});
    Bytes expected = settings;
    expected[0] = op::kReadMachine;
    EXPECT_EQ(One({op::kReadMachine}), expected);

    Bytes remote{op::kWriteRemote};
    for (int i = 0; i < 30; ++i) remote.push_back(uint8_t(0x40 + i));
    EXPECT_EQ(One(remote), Bytes{op::kWriteRemote});
    // The read reply carries the first 16 of the 30 bytes written, 17 with the opcode, so the last
    // byte is checked through remoteBlock().
    Bytes first16(remote.begin(), remote.begin() + 17);
    first16[0] = op::kReadRemote;
    EXPECT_EQ(One({op::kReadRemote}), first16);
    EXPECT_EQ(sim.remoteBlock()[29], 0x40 + 29);
}

TEST_F(SimulatedProcessorTest, PlugMemoryRoundTripsAndClipsAtItsEnd) {
    const Bytes scene = Pattern(56, 0x30);
    // 6524 + 280 = 6804, and 56 more bytes end at 6860, just past the last plug memory byte, 6859.
    const uint16_t lastScene = 6524 + 56 * 5;
    EXPECT_EQ(One(Block(op::kPlugWrite, lastScene, 56, scene)), Bytes{op::kPlugWrite});
    EXPECT_EQ(One(Block(op::kPlugRead, lastScene, 56)), Block(op::kPlugRead, lastScene, 56, scene));
    // Ten bytes remain from 6850, which is 46 into the scene, so the data starts at 0x30 + 46 =
    // 0x5E.
    EXPECT_EQ(One(Block(op::kPlugRead, 6850, 28)), Block(op::kPlugRead, 6850, 10, Pattern(10, 0x30 + 46)));
    EXPECT_EQ(One(Block(op::kPlugRead, 6860, 28)), Block(op::kPlugRead, 6860, 0));
    One(Block(op::kPlugWrite, 6856, 28, Pattern(28, 0x90)));
    // Of the 28 bytes, four fit at 6856 to 6859; the last one stored is 0x90 + 3.
    EXPECT_EQ(sim.plugMemory()[6859], 0x93);
}

TEST_F(SimulatedProcessorTest, StatusReportMovesAndCarriesThePitch) {
    const Bytes first = One({op::kStatus});
    const Bytes second = One({op::kStatus});
    ASSERT_EQ(first.size(), 31u);
    ASSERT_EQ(second.size(), 31u);
    EXPECT_EQ(first[0], op::kStatus);
    // Meters and wireless microphones (bytes 0..15) move; the converter ids (16..22) do not.
    EXPECT_NE(Bytes(first.begin() + 1, first.begin() + 17), Bytes(second.begin() + 1, second.begin() + 17));
    EXPECT_EQ(Bytes(first.begin() + 17, first.end()), Bytes(second.begin() + 17, second.end()));
    EXPECT_EQ(first[1 + 7], 5 << 4);  // factory pitch 0: pitch + 5 in the high four bits

    One(DspWrite(4, 21, {0, 0, 0, 8}));  // pitch +3, as the pitch slider sends it
    // The word 8 is already 3 + 5, and it appears in the high four bits as 0x80.
    EXPECT_EQ(One({op::kStatus})[1 + 7], 8 << 4);

    // The same seed gives the same sequence.
    SimulatedProcessor twin(SimOptions{.model = "PINE", .protocolVersion = 20, .seed = 7});
    // The twin's first status is compared with this processor's first, because each status request
    // moves the meters on.
    EXPECT_EQ(twin.Handle(Bytes{op::kStatus})[0], first);
}

// Collects the messages the processor sends on its own.
class Sink {
  public:
    // Runs on whatever thread delivers the message, hence the lock shared with WaitFor.
    void operator()(const Bytes& message) {
        std::lock_guard guard(lock_);
        messages_.push_back(message);
        arrived_.notify_all();
    }
    std::vector<Bytes> WaitFor(size_t count) {
        std::unique_lock guard(lock_);
        // The condition is tested before waiting, so a message that came early is not missed.
        // After five seconds the wait gives up and what there is gets returned, so callers check
        // the size.
        arrived_.wait_for(guard, std::chrono::seconds(5), [&] { return messages_.size() >= count; });
        return messages_;
    }

  private:
    std::mutex lock_;
    std::condition_variable arrived_;
    std::vector<Bytes> messages_;
};

TEST_F(SimulatedProcessorTest, LearningAKeyReportsItsCodeLater) {
    Sink sink;
    sim.SetUnsolicitedSink([&sink](const Bytes& message) { sink(message); });

    // The learned key is the only answer: it arrives once the key is pressed, not at once.
    EXPECT_TRUE(Send({op::kLearnKey, 7}).empty());
    const std::vector<Bytes> messages = sink.WaitFor(1);
    // sink is a local and is destroyed before the fixture's sim, so it is detached before the test
    // ends.
    sim.SetUnsolicitedSink(nullptr);
    ASSERT_EQ(messages.size(), 1u);
    const Bytes& learned = messages[0];
    ASSERT_EQ(learned.size(), 4u);
    EXPECT_EQ(learned[0], op::kLearnKey);
    EXPECT_EQ(learned[2], 7);
    // The message is opcode, block byte 0, key number and code; both block values are also stored,
    // the code at the key's own index.
    EXPECT_EQ(sim.remoteBlock()[0], learned[1]);
    EXPECT_EQ(sim.remoteBlock()[7], learned[3]);
    EXPECT_EQ(One({op::kReadRemote})[1 + 7], learned[3]);

    // Keys outside 1..25 are not learned.
    EXPECT_EQ(One({op::kLearnKey, 26}), Bytes{op::kLearnKey});
    EXPECT_EQ(One({op::kLearnKey, 0}), Bytes{op::kLearnKey});
}

// The remote's code for a key can be chosen; while the user presses no key a learn waits, and a
// cancelled learn never reports: the next learn's key is the first to arrive.
TEST_F(SimulatedProcessorTest, LearningWaitsForTheKeyPressAndCancelStopsIt) {
    Sink sink;
    sim.SetUnsolicitedSink([&sink](const Bytes& message) { sink(message); });
    sim.SetRemoteCode(5, 0x0A);
    // With presses off, the learn for key 3 cannot finish before the cancel arrives, so the result
    // does not depend on timing.
    sim.SetKeyPresses(false);
    EXPECT_TRUE(Send({op::kLearnKey, 3}).empty());
    EXPECT_EQ(One({op::kCancelLearn}), Bytes{op::kCancelLearn});
    EXPECT_TRUE(Send({op::kLearnKey, 5}).empty());
    sim.SetKeyPresses(true);
    const std::vector<Bytes> messages = sink.WaitFor(1);
    sim.SetUnsolicitedSink(nullptr);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], (Bytes{op::kLearnKey, 0, 5, 0x0A}));
    EXPECT_EQ(sim.remoteBlock()[5], 0x0A);
    EXPECT_EQ(sim.remoteBlock()[3], 0);
}

TEST_F(SimulatedProcessorTest, FaultsChangeTheAnswersButEveryPayloadIsRecorded) {
    const struct {
        SimFault fault;
        size_t replies;
    } cases[] = {{SimFault::kSilent, 0}, {SimFault::kDrop, 0}, {SimFault::kGarbage, 1}};
    for (const auto& c : cases) {
        sim.SetFault(c.fault);
        EXPECT_EQ(sim.fault(), c.fault);
        // The same sim serves all three faults, so the record of the previous round is cleared
        // first.
        sim.ClearReceived();
        const std::vector<Bytes> replies = Send({op::kProtocolVersion});
        ASSERT_EQ(replies.size(), c.replies) << int(c.fault);
        if (!replies.empty()) {
            // Garbage must not begin with the request's opcode, or it could pass for a real
            // answer.
            EXPECT_NE(replies[0][0], op::kProtocolVersion);
        }
        EXPECT_EQ(sim.Received(), std::vector<Bytes>{Bytes{op::kProtocolVersion}});
    }
    // A silent processor does not process what it hears.
    sim.SetFault(SimFault::kSilent);
    Send({op::kStoreSlot, 1});
    Send({op::kSelectSlot, 1});
    EXPECT_EQ(sim.currentSlot(), 0);

    sim.SetFault(SimFault::kNone);
    EXPECT_EQ(One({op::kProtocolVersion})[1], 20);
}

}  // namespace
}  // namespace dsptune
