// The USB transport over the simulated HID layer: finding the processor among other HID devices,
// the interface limit, the reader's end on removal and the refused writes after it, and closing.
#include "core/link/usb_transport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/link/opcodes.h"
#include "core/link/senders.h"
#include "core/sim/simulated_hid_backend.h"
#include "core/sim/simulated_processor.h"
#include "core/state/device_state.h"
#include "core/state/session.h"
#include "held_owner.h"
#include "support/captured_link.h"
#include "tcp_test_peer.h"
#include "waiting_sender.h"

namespace dsptune::testing {
namespace {

const std::string kProcessorOpened = std::string("open ") + kSimulatedDevicePath;
const std::string kProcessorClosed = std::string("close ") + kSimulatedDevicePath;

class UsbLinkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        session.SetEvents(&events);
        session.usb().SetHidBackend(&backend);
    }
    void TearDown() override {
        session.usb().Close(false);
        session.usb().SetHidBackend(nullptr);
        session.SetEvents(nullptr);
    }
    // One opcode-9 write; the processor's echo marks the parameters modified.
    int WriteWord() {
        const uint32_t word = 1;
        return WriteDspWords(session.transport(), 5, 0x10, &word, 1);
    }

    SimulatedProcessor processor;
    SimulatedHidBackend backend{processor};
    RecordedEvents events;
    Session session;
};

// A connect on either transport starts from the identity start values, whatever the previous processor
// reported: its protocol version cannot pass the next processor's version check.
TEST_F(UsbLinkTest, EveryConnectForgetsThePreviousProcessor) {
    for (const bool tcp : {false, true}) {
        SCOPED_TRACE(tcp ? "TCP" : "USB");
        session.device.identity.setProtocolVersion(kSupportedProtocol);
        session.device.identity.setModelName("PREVIOUS");
        session.device.extras.fill(7);
        TcpTestPeer host;
        session.link.networkMode = tcp;
        ASSERT_TRUE(tcp ? session.ConnectTcp({"127.0.0.1", host.port()}) : session.ConnectUsb());
        if (tcp) host.Accept();
        EXPECT_EQ(session.device.identity.bytes, IdentityRecord::StartValues().bytes);
        EXPECT_EQ(session.device.extras, (std::array<uint8_t, kDeviceExtrasSize>{}));
        session.Close(false);
    }
}

TEST_F(UsbLinkTest, FindsTheProcessorBehindAForeignDevice) {
    backend.AddForeignDevice("foreign-0", {0x1234, 0x1031});
    ASSERT_TRUE(session.ConnectUsb());
    EXPECT_EQ(backend.OpenLog(),
              (std::vector<std::string>{"open foreign-0", "close foreign-0", kProcessorOpened}));
    EXPECT_EQ(session.usb().DevicePath(), kSimulatedDevicePath);

    EXPECT_EQ(WriteWord(), int(kReportSize));
    EXPECT_TRUE(Eventually([&] { return session.link.parametersModified.load(); }));  // the reply came back
}

// A processor whose device may not be opened is told apart from no processor at all; once access is
// granted the next connect opens it.
TEST_F(UsbLinkTest, AProcessorThatCannotBeOpenedIsNamedWithTheSystemsReason) {
    backend.AddForeignDevice("foreign-0", {0x1234, 0x1031});
    backend.SetAccessDenied(true);
    const Result<void> denied = session.ConnectUsb();
    ASSERT_FALSE(denied);
    EXPECT_EQ(denied.failure().error, LinkError::kAccessDenied);
    EXPECT_EQ(denied.failure().systemError, EACCES);
    EXPECT_FALSE(session.link.connected);

    backend.SetPresent(false);
    const Result<void> absent = session.ConnectUsb();
    ASSERT_FALSE(absent);
    EXPECT_EQ(absent.failure().error, LinkError::kNoDevice);

    backend.SetPresent(true);
    backend.SetAccessDenied(false);
    EXPECT_TRUE(session.ConnectUsb());
}

// While the session is ready a send returns at once and the writer thread puts every report on the
// wire in send order, each after the reply to the one before: three writes to one address stay three.
TEST_F(UsbLinkTest, ReadySessionQueuesEveryReportInOrderWithoutWaiting) {
    ASSERT_TRUE(session.ConnectUsb());
    processor.SetReplyDelay(std::chrono::milliseconds(300));
    processor.ClearReceived();
    session.link.sessionReady = true;
    for (const uint32_t value : {1u, 2u, 3u})
        EXPECT_EQ(WriteDspWords(session.transport(), 5, 0x10, &value, 1), 0);
    EXPECT_LT(processor.Received().size(), 3u);  // the later ones still wait for the replies before them

    ASSERT_TRUE(session.WaitUntilSent(std::chrono::seconds(5)));
    const std::vector<Bytes> received = processor.Received();
    ASSERT_EQ(received.size(), 3u);
    for (uint8_t i = 0; i < 3; ++i) {
        const Bytes expected = {op::kDspWrite, 0x00, 0x05, 0x10, 0x01, 0x00, 0x00, 0x00, uint8_t(i + 1)};
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), received[i].begin())) << int(i);
    }
}

// A thread that may not wait (the editor's UI thread) has its sends queued even while no session is
// ready: the calls return before the replies come, and the reports still go out in order.
TEST_F(UsbLinkTest, AThreadThatMayNotWaitQueuesItsSendsBeforeTheSessionIsReady) {
    ASSERT_TRUE(session.ConnectUsb());
    processor.SetReplyDelay(std::chrono::milliseconds(300));
    processor.ClearReceived();
    ASSERT_FALSE(session.link.sessionReady);
    size_t receivedWhenReturned = 0;
    std::thread ui([&] {
        NeverWaitOnThisThread();
        for (const uint32_t value : {1u, 2u, 3u}) WriteDspWords(session.transport(), 5, 0x10, &value, 1);
        receivedWhenReturned = processor.Received().size();
    });
    ui.join();
    EXPECT_LT(receivedWhenReturned, 3u);
    EXPECT_TRUE(ThisThreadMayWait());  // the mark is the marking thread's alone

    ASSERT_TRUE(session.WaitUntilSent(std::chrono::seconds(5)));
    const std::vector<Bytes> received = processor.Received();
    ASSERT_EQ(received.size(), 3u);
    for (uint8_t i = 0; i < 3; ++i) EXPECT_EQ(received[i][8], i + 1) << int(i);
}

TEST_F(UsbLinkTest, ExaminesAtMost128Interfaces) {
    for (const int foreign : {kMaxHidInterfaces - 1, kMaxHidInterfaces}) {
        SCOPED_TRACE(foreign);
        SimulatedHidBackend crowded(processor);
        for (int i = 0; i < foreign; ++i)
            crowded.AddForeignDevice("foreign-" + std::to_string(i), {0x2010, 0x1032});
        session.usb().SetHidBackend(&crowded);
        const bool reachable = foreign < kMaxHidInterfaces;
        EXPECT_EQ(bool(session.ConnectUsb()), reachable);
        const std::vector<std::string> log = crowded.OpenLog();
        EXPECT_EQ(log.size(), size_t(2 * foreign + (reachable ? 1 : 0)));
        EXPECT_EQ(log.back(), reachable ? kProcessorOpened : "close foreign-" + std::to_string(foreign - 1));
        session.usb().Close(false);
    }
}

TEST_F(UsbLinkTest, ConnectWhileConnectedLeavesTheConnectionAlone) {
    ASSERT_TRUE(session.ConnectUsb());
    const std::vector<std::string> log = backend.OpenLog();
    EXPECT_FALSE(session.ConnectUsb());
    EXPECT_EQ(backend.OpenLog(), log);
    EXPECT_TRUE(session.link.connected);
    EXPECT_EQ(WriteWord(), int(kReportSize));
}

TEST_F(UsbLinkTest, RemovalEndsThePendingReadAndLaterWritesAreRefused) {
    ASSERT_TRUE(session.ConnectUsb());
    session.link.pollAllowed = true;
    backend.SetPresent(false);
    ASSERT_TRUE(Eventually([&] { return session.link.readThreadEnd.load(); }));
    EXPECT_FALSE(session.link.pollAllowed);
    EXPECT_TRUE(session.link.connected);  // until the removal is handled

    processor.ClearReceived();
    EXPECT_EQ(WriteWord(), 0);
    EXPECT_TRUE(processor.Received().empty());

    session.usb().StopOnRemoval();
    EXPECT_FALSE(session.link.connected);
    EXPECT_EQ(session.usb().DevicePath(), "");
    EXPECT_EQ(backend.OpenLog().back(), kProcessorClosed);
}

TEST_F(UsbLinkTest, CloseWithNoticeSendsOpcode138ThenClosesTheDevice) {
    ASSERT_TRUE(session.ConnectUsb());
    processor.ClearReceived();
    session.usb().Close(true);
    const std::vector<Bytes> received = processor.Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0][0], op::kPcLeaving);
    EXPECT_FALSE(session.link.connected);
    EXPECT_EQ(backend.OpenLog().back(), kProcessorClosed);
}

TEST_F(UsbLinkTest, CloseReleasesASenderWaitingForAReply) {
    ASSERT_TRUE(session.ConnectUsb());
    EXPECT_TRUE(EndReleasesAWaitingSender(session.link, [&] { session.usb().Close(false); }));
    EXPECT_FALSE(session.link.connected);
}

// The reader waits for a report with no time limit worth the name; every way of ending the connection
// wakes it, so it leaves within the close's wait instead of being given up on.
TEST_F(UsbLinkTest, EveryCloseWakesTheWaitingReader) {
    TraceLog trace;
    const struct {
        const char* name;
        void (*end)(UsbTransport&);
    } cases[] = {{"close", [](UsbTransport& usb) { usb.Close(false); }},
                 {"close with notice", [](UsbTransport& usb) { usb.Close(true); }},
                 {"removal", [](UsbTransport& usb) { usb.StopOnRemoval(); }}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(session.ConnectUsb());
        c.end(session.usb());
        EXPECT_FALSE(session.link.connected);
        EXPECT_EQ(backend.OpenLog().back(), kProcessorClosed);
    }
    EXPECT_EQ(trace.Count("End thread: ReadUsbThreadProc \n"), 3u);
    EXPECT_EQ(trace.Count("wait read thread exited time out !\n"), 0u);
}

// A read cancelled while it waits, or before it starts, returns 0 at once; the device still writes.
TEST(SimulatedHidDevice, CancelledReadsReturnAtOnceAndWritesGoOn) {
    SimulatedProcessor processor;
    SimulatedHidBackend backend(processor);
    const std::unique_ptr<HidDevice> device = backend.Open(kSimulatedDevicePath);
    ASSERT_NE(device, nullptr);
    Report report{};
    int waited = -2;
    std::thread reader([&] { waited = device->Read(report, std::chrono::hours(1)); });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // most likely waiting by now
    device->CancelReads();
    reader.join();
    EXPECT_EQ(waited, 0);
    EXPECT_EQ(device->Read(report, std::chrono::hours(1)), 0);
    const uint8_t leaving[] = {op::kPcLeaving};
    EXPECT_EQ(device->Write(MakeReport(leaving)), int(kReportSize));
    EXPECT_EQ(processor.Received().size(), 1u);
}

class UsbHeldReaderTest : public UsbLinkTest {
  protected:
    void SetUp() override {
        UsbLinkTest::SetUp();
        session.SetEvents(&owner);
    }
    TraceLog trace;
    HoldingOwner owner;
};

// The reader delivers a learned key (1001) to an owner that does not answer, as when the UI thread is
// itself closing the link: the close gives up on the reader instead of waiting for it, and when the
// reader is let go it leaves without touching the connection that was opened in the meantime.
TEST_F(UsbHeldReaderTest, CloseAbandonsAReaderHeldByTheOwner) {
    ASSERT_TRUE(session.ConnectUsb());
    SendBytes(session.transport(), {op::kLearnKey, 7, -1});
    ASSERT_TRUE(owner.WaitHeld());

    session.usb().Close(false);
    EXPECT_FALSE(session.link.connected);
    EXPECT_EQ(trace.Count("wait read thread exited time out !\n"), 1u);
    EXPECT_EQ(backend.OpenLog().back(), kProcessorClosed);

    ASSERT_TRUE(session.ConnectUsb());
    owner.Release();
    ASSERT_TRUE(Eventually([&] { return trace.Count("End thread: ReadUsbThreadProc \n") == 1; }));
    EXPECT_EQ(session.device.remote[7], 0x45);  // the held message was still stored
    EXPECT_TRUE(session.link.connected);
    EXPECT_FALSE(session.link.readThreadEnd);
    EXPECT_EQ(WriteWord(), int(kReportSize));
    EXPECT_TRUE(Eventually([&] { return session.link.parametersModified.load(); }));
}

}  // namespace
}  // namespace dsptune::testing
