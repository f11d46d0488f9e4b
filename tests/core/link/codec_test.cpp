/*
 * Checks how outgoing messages are packed and which way they leave: as a USB report, as a TCP
 * frame written at once, or as a payload in the send queue. The Senders fixture adds a recording
 * socket to CoreTest, and UseTcp switches the session over to it, with sessionReady choosing
 * between writing and queueing for ordinary payloads. Tests send through the session's transport
 * and then read back the reports, frames or queue entries. The link state is shared by all of
 * these, and its reply event decides whether a send has to wait first.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "core/link/codec.h"
#include "core/link/send_queue.h"
#include "core/link/senders.h"
#include "core/link/trace.h"
#include "core/link/zwave_frame.h"
#include "core/state/session.h"
#include "support/captured_link.h"

namespace dsptune {
namespace {

using testing::CoreTest;

TEST(Codec, FramesTcpPayloadWithLengthAndChecksum) {
    const Bytes frame = MakeFrame(Bytes{0x81, 0x07});
    // The length is one more than the payload's, 3 for two bytes. The checksum starts from 0xFF
    // and takes in the length and payload but not the 0x55: 0xFF ^ 0x03 ^ 0x81 ^ 0x07 is 0x7A.
    EXPECT_EQ(frame, (Bytes{0x55, 0x03, 0x81, 0x07, uint8_t(0xFF ^ 0x03 ^ 0x81 ^ 0x07)}));

    const Bytes leaving = MakeFrame(Bytes{0x81, 0x8A});
    EXPECT_EQ(leaving, (Bytes{0x55, 0x03, 0x81, 0x8A, uint8_t(0xFF ^ 0x03 ^ 0x81 ^ 0x8A)}));
}

TEST(Codec, ReportIsIdTwoPayloadAndZeroPadding) {
    Bytes payload(70);
    // Values start at 1 to make up for the id in byte 0, so payload byte n of the report holds the
    // value n.
    for (size_t i = 0; i < payload.size(); ++i) payload[i] = uint8_t(i + 1);
    const Report full = MakeReport(payload);
    EXPECT_EQ(full[0], kReportId);
    EXPECT_EQ(full[1], 1);
    EXPECT_EQ(full[60], 60);  // cut at the 60-byte payload limit

    const Report short_ = MakeReport(Bytes{0x07});
    EXPECT_EQ(short_[1], 0x07);
    for (size_t i = 2; i < kReportSize; ++i) EXPECT_EQ(short_[i], 0) << i;
}

// Captures the frames written to the TCP socket.
class CapturedSocket : public StreamWriter {
  public:
    explicit CapturedSocket(LinkState& link) : link_(link) {}
    // Plays a device that answers at once: setting the reply event lets the next waiting send go
    // ahead without a timeout. Returning the full size reports a complete write.
    int SendRaw(std::span<const uint8_t> bytes) override {
        std::lock_guard guard(lock);
        frames.emplace_back(bytes.begin(), bytes.end());
        link_.replyEvent.Set();
        return int(bytes.size());
    }
    std::mutex lock;
    std::vector<Bytes> frames;

  private:
    LinkState& link_;
};

class Senders : public CoreTest {
  protected:
    // With sessionReady false an ordinary payload is framed and written to the socket at once.
    // With true it stays in the send queue, where a test can take it out and look at it.
    void UseTcp(bool sessionReady) {
        session.tcp().AttachWriter(&socket);
        session.Select(TransportKind::kTcp);
        session.link.sessionReady = sessionReady;
    }
    // The session belongs to the base class, so it is built before this member and destroyed after
    // it, which keeps the socket's link reference valid.
    CapturedSocket socket{session.link};
};

TEST_F(Senders, SendBytesEndsAtMinusOneAfterTheOpcode) {
    struct Case {
        std::initializer_list<int> args;
        Bytes payload;
    };
    // Each expected payload runs one byte past the message. That last 0x00 is report padding and
    // shows that neither the -1 nor anything behind it was sent, such as the 9 in the third case.
    const Case cases[] = {
        {{0x80, -1}, {0x80, 0x00}},
        {{-1, -1}, {0xFF, 0x00}},  // the opcode never ends the list
        {{0x03, 2, -1, 9}, {0x03, 0x02, 0x00}},
        {{0x09, 0x1FF, -1}, {0x09, 0xFF, 0x00}},  // each argument cut to a byte
    };
    for (const Case& c : cases) {
        usb.Clear();
        SendBytes(session.transport(), c.args);
        ASSERT_EQ(usb.Payloads(c.payload.size()).size(), 1u);
        EXPECT_EQ(usb.Payloads(c.payload.size())[0], c.payload);
    }
}

TEST_F(Senders, TcpPayloadCarriesTheChannelByte) {
    UseTcp(false);
    SendBytes(session.transport(), {0x80, -1});
    ASSERT_EQ(socket.frames.size(), 1u);
    // The sender puts 0x81 in front of the caller's opcode 0x80. A USB report has no such byte and
    // starts with the opcode.
    EXPECT_EQ(socket.frames[0], MakeFrame(Bytes{0x81, 0x80}));
    EXPECT_TRUE(usb.Reports().empty());
}

TEST_F(Senders, WriteDspWordsIsTheDspRecordBehindOpcodeNine) {
    const uint32_t words[] = {0x3F800001, 0x000004B0};
    WriteDspWords(session.transport(), 5, 27, words, 2);
    // After the opcode and a zero come the two address values, the word count and the words with
    // their high byte first, so 0x000004B0 ends in 0x04, 0xB0. Two words make 5 + 2 * 4 = 13
    // bytes.
    EXPECT_EQ(usb.Payloads(13)[0],
              (Bytes{0x09, 0x00, 5, 27, 2, 0x3F, 0x80, 0x00, 0x01, 0x00, 0x00, 0x04, 0xB0}));
}

TEST_F(Senders, SessionReadyQueuesAndCoalescesWritesToOneAddress) {
    UseTcp(true);
    const uint32_t first = 1, second = 2;
    WriteDspWords(session.transport(), 1, 14, &first, 1);
    WriteDspWords(session.transport(), 1, 14, &second, 1);
    ASSERT_EQ(session.link.sendQueue.Size(), 1u);
    // The last byte is the low byte of the word, which tells the two writes apart. Taking the
    // entry also empties the queue, so the count of 2 below covers just the later writes.
    EXPECT_EQ(session.link.sendQueue.TakeFirst()->bytes().back(), 2);

    session.link.coalesceWrites = false;
    WriteDspWords(session.transport(), 1, 14, &first, 1);
    WriteDspWords(session.transport(), 1, 14, &second, 1);
    ASSERT_EQ(session.link.sendQueue.Size(), 2u);
    EXPECT_EQ(session.link.sendQueue.TakeFirst()->bytes().back(), 1);
    EXPECT_EQ(session.link.sendQueue.TakeFirst()->bytes().back(), 2);
    EXPECT_TRUE(socket.frames.empty());
}

TEST_F(Senders, CoalescingKeepsTheEntryInItsPlace) {
    UseTcp(true);
    const uint32_t word = 7;
    WriteDspWords(session.transport(), 1, 14, &word, 1);
    WriteDspWords(session.transport(), 1, 15, &word, 1);
    const uint32_t newer = 8;
    WriteDspWords(session.transport(), 1, 14, &newer, 1);
    auto head = session.link.sendQueue.TakeFirst();
    ASSERT_TRUE(head);
    // Index 4 is the second address value: the channel byte, the opcode, a zero and the first
    // address value come before it. The newer write to 14 has replaced the old one at the head
    // instead of moving behind 15.
    EXPECT_EQ(head->bytes()[4], 14);
    EXPECT_EQ(head->bytes().back(), 8);
}

TEST_F(Senders, PlugFramesNeverWaitAndBypassTheQueue) {
    usb.SetAnswering(false);
    session.link.replyEvent.Reset();  // a reply is outstanding: a waiting send would time out here
    std::vector<std::string> timeouts;
    SetTraceSink([&](const std::string& t) {
        if (t.find("Time Out") != std::string::npos) timeouts.push_back(t);
    });
    const Bytes switchOn = zwave::BasicSetRequest(5, zwave::kValueSwitchOn);
    // BasicSetRequest ends at the callback id 0x43; send_zwave adds the 0x01, the length and the
    // checksum. 0x0A counts the ten bytes after it, and 0x58 is 0xFF XORed with every byte between
    // the 0x01 and itself.
    const Bytes switchOnFrame{0x01, 0x0A, 0x00, 0x13, 0x05, 0x03, 0x20, 0x01, 0xFF, 0x25, 0x43, 0x58};
    EXPECT_EQ(send_zwave(session.transport(), zwave::NodeListRequest()), int(kReportSize));
    EXPECT_EQ(send_zwave_ack(session.transport()), int(kReportSize));
    send_zwave(session.transport(), switchOn);
    // Over USB the frame follows opcode 0x12 and its own size, 0x0C for twelve bytes. Over TCP it
    // follows the channel byte 0x80 with no size, as the frame around it has a length.
    Bytes usbSwitchOn{0x12, 0x0C};
    usbSwitchOn.insert(usbSwitchOn.end(), switchOnFrame.begin(), switchOnFrame.end());
    EXPECT_EQ(usb.Payloads(14),
              (std::vector<Bytes>{{0x12, 0x05, 0x01, 0x03, 0x00, 0x02, 0xFE, 0, 0, 0, 0, 0, 0, 0},
                                  {0x12, 0x01, 0x06, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                                  usbSwitchOn}));

    UseTcp(true);
    send_zwave(session.transport(), zwave::NodeListRequest());
    send_zwave_ack(session.transport());
    send_zwave(session.transport(), switchOn);
    EXPECT_EQ(session.link.sendQueue.Size(), 0u);
    Bytes tcpSwitchOn{0x80};
    tcpSwitchOn.insert(tcpSwitchOn.end(), switchOnFrame.begin(), switchOnFrame.end());
    EXPECT_EQ(socket.frames, (std::vector<Bytes>{MakeFrame(Bytes{0x80, 0x01, 0x03, 0x00, 0x02, 0xFE}),
                                                 MakeFrame(Bytes{0x80, 0x06}), MakeFrame(tcpSwitchOn)}));

    // The sink refers to the local vector, so it must be removed before the test returns. It stays
    // in place until here to catch timeouts on both transports.
    SetTraceSink(nullptr);
    EXPECT_TRUE(timeouts.empty());

    session.link.connected = false;
    EXPECT_EQ(send_zwave_ack(session.transport()), 0);
    EXPECT_EQ(socket.frames.size(), 3u);
}

// The callback id goes by value: infrared key operations (128..254) with 0x44, the rest with 0x43.
TEST(ZwaveFrames, CallbackIdByValue) {
    // The values sit on both edges of the range, 127 and 128, 254 and 255. The id is the request's
    // last byte because no checksum has been added yet.
    for (auto [value, id] : {std::pair{255, 0x43}, {128, 0x44}, {127, 0x43}, {254, 0x44}, {0, 0x43}})
        EXPECT_EQ(zwave::BasicSetRequest(5, uint8_t(value)).back(), id) << value;
}

TEST(SendQueueKey, ShortPayloadsAreKeyedZeroPadded) {
    SendQueue queue;
    queue.Add(Bytes{0x81, 0x0E}, true);
    queue.Add(Bytes{0x81, 0x0E, 0x00}, true);  // same zero-padded key: replaces the first
    queue.Add(Bytes{0x81, 0x0E, 0x00, 0x00, 0x01}, true);
    ASSERT_EQ(queue.Size(), 2u);
    // A length of 3 shows that the replacement brought its own length along: padding applies to
    // the key, not to the stored message. The five-byte message differs from the padding in its
    // last byte and so keeps its own entry.
    EXPECT_EQ(queue.TakeFirst()->length, 3u);
    EXPECT_EQ(queue.TakeFirst()->length, 5u);
}

#ifdef NDEBUG
constexpr bool kAssertionsStop = false;
#else
constexpr bool kAssertionsStop = true;
#endif

// Each carrier takes a payload up to its capacity whole; one byte more is refused at the sender: an
// assertion in debug builds, and in release builds 0, a trace and nothing written or queued.
TEST_F(Senders, PayloadsBeyondTheirTransportAreRefusedNotCut) {
    struct Case {
        const char* name;
        size_t capacity;  // device payload bytes the carrier takes
        bool tcp;
        bool queued;
    };
    const Case cases[] = {
        {"USB report", kMaxUsbPayload, false, false},
        {"TCP frame sent at once", kMaxTcpPayload - 1, true, false},  // the channel byte comes first
        {"queued TCP payload", QueuedMessage::kMaxData - 1, true, true},
    };
    // Adds up all three destinations, so a payload that leaves by any of them is counted,
    // including one that takes the wrong path.
    const auto written = [&] {
        std::lock_guard guard(socket.lock);
        return usb.Reports().size() + socket.frames.size() + session.link.sendQueue.Size();
    };
    std::vector<std::string> traces;
    SetTraceSink([&](const std::string& t) { traces.push_back(t); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Back to USB first, so that a TCP choice from the case before does not carry over.
        session.Select(TransportKind::kUsb);
        if (c.tcp) UseTcp(c.queued);
        for (const size_t size : {c.capacity, c.capacity + 1}) {
            usb.Clear();
            socket.frames.clear();
            session.link.sendQueue.Clear();
            traces.clear();
            const Bytes payload(size, 0x31);
            if (size == c.capacity) {
                SendPayload(session.transport(), payload, false);
                EXPECT_EQ(written(), 1u);
                continue;
            }
            int sent = -1;
            // In debug builds the statement runs in a child process that dies, so sent stays -1
            // here and the checks below are skipped. With NDEBUG it runs in this process and its
            // result can be checked.
            EXPECT_DEBUG_DEATH(sent = SendPayload(session.transport(), payload, false), "payload too large");
            if (kAssertionsStop) continue;
            EXPECT_EQ(sent, 0);
            EXPECT_EQ(written(), 0u);
            ASSERT_EQ(traces.size(), 1u);
            EXPECT_NE(traces[0].find("nothing sent"), std::string::npos) << traces[0];
        }
    }
    SetTraceSink(nullptr);
}

TEST_F(Senders, NothingIsSentWhileDisconnected) {
    session.link.connected = false;
    EXPECT_EQ(SendBytes(session.transport(), {0x07, -1}), 0);
    // A ready session would normally queue the payload, so the empty queue shows that the lost
    // connection is respected on this path too.
    UseTcp(true);
    SendBytes(session.transport(), {0x07, -1});
    EXPECT_EQ(session.link.sendQueue.Size(), 0u);
    EXPECT_TRUE(usb.Reports().empty());
}

TEST_F(Senders, WriteAfterReaderEndedReturnsZero) {
    std::vector<std::string> traces;
    SetTraceSink([&](const std::string& t) { traces.push_back(t); });
    session.link.readThreadEnd = true;
    EXPECT_EQ(SendBytes(session.transport(), {0x07, -1}), 0);
    // Removed ahead of the ASSERT below, whose early return would otherwise leave a sink that
    // refers to a destroyed vector.
    SetTraceSink(nullptr);
    EXPECT_TRUE(usb.Reports().empty());
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_EQ(traces[0], "g_bReadThreadEnd == TRUE ,WriteUsbData return \n");
}

TEST_F(Senders, OnlyASendWithoutReplyBeforeItWaits) {
    usb.SetAnswering(false);
    std::vector<std::string> timeouts;
    SetTraceSink([&](const std::string& t) {
        if (t.find("Time Out") != std::string::npos) timeouts.push_back(t);
    });
    EXPECT_EQ(SendBytes(session.transport(), {0x07, -1}), int(kReportSize));  // the event starts signalled
    EXPECT_TRUE(timeouts.empty());
    EXPECT_EQ(SendBytes(session.transport(), {0x07, -1}),
              int(kReportSize));  // no reply came: waits out 2000 ms, then writes
    SetTraceSink(nullptr);
    ASSERT_EQ(timeouts.size(), 1u);
    EXPECT_EQ(timeouts[0], "WaitForSingleObject Time Out \r\n ");
    // The timeout delays the second message but does not drop it: both reports are written.
    EXPECT_EQ(usb.Reports().size(), 2u);
}

}  // namespace
}  // namespace dsptune
