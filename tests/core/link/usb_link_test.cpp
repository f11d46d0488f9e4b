// The USB transport over the simulated HID layer: finding the processor among other HID devices,
// the interface limit, the reader's end on removal and the refused writes after it, and closing.
#include "core/link/usb_link.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/link/link_state.h"
#include "core/link/opcodes.h"
#include "core/link/senders.h"
#include "core/link/simulated_hid_backend.h"
#include "core/link/tcp_link.h"
#include "core/sim/simulated_processor.h"
#include "core/state/device_state.h"
#include "held_owner.h"
#include "support/captured_link.h"
#include "tcp_test_peer.h"

namespace dsptune::testing {
namespace {

const std::string kProcessorOpened = std::string("open ") + kSimulatedDevicePath;
const std::string kProcessorClosed = std::string("close ") + kSimulatedDevicePath;

class UsbLinkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetLinkFlags();
        InitialiseDeviceState();
        Link().events = &events;
        SetHidBackend(&backend);
    }
    void TearDown() override {
        CloseUsb(false);
        SetHidBackend(nullptr);
        Link().events = nullptr;
        ResetLinkFlags();
    }
    // One opcode-9 write; the processor's echo marks the parameters modified.
    static int WriteWord() {
        const uint32_t word = 1;
        return WriteDspWords(5, 0x10, &word, 1);
    }

    SimulatedProcessor processor;
    SimulatedHidBackend backend{processor};
    RecordedEvents events;
};

// A connect on either transport starts from the identity start values, whatever the previous processor
// reported: its protocol version cannot pass the next processor's version check.
TEST_F(UsbLinkTest, EveryConnectForgetsThePreviousProcessor) {
    for (const bool tcp : {false, true}) {
        SCOPED_TRACE(tcp ? "TCP" : "USB");
        Device().identity.setProtocolVersion(kSupportedProtocol);
        Device().identity.setModelName("PREVIOUS");
        Device().extras.fill(7);
        TcpTestPeer host;
        Link().networkMode = tcp;
        ASSERT_EQ(tcp ? ConnectTcp("127.0.0.1", host.port()) : ConnectUsb(), 1);
        if (tcp) host.Accept();
        EXPECT_EQ(Device().identity.bytes, IdentityRecord::StartValues().bytes);
        EXPECT_EQ(Device().extras, (std::array<uint8_t, kDeviceExtrasSize>{}));
        if (tcp)
            CloseTcp(false);
        else
            CloseUsb(false);
    }
}

TEST_F(UsbLinkTest, FindsTheProcessorBehindAForeignDevice) {
    backend.AddForeignDevice("foreign-0", {0x1234, 0x1031});
    ASSERT_EQ(ConnectUsb(), 1);
    EXPECT_EQ(backend.OpenLog(),
              (std::vector<std::string>{"open foreign-0", "close foreign-0", kProcessorOpened}));
    EXPECT_EQ(UsbDevicePath(), kSimulatedDevicePath);

    EXPECT_EQ(WriteWord(), int(kReportSize));
    EXPECT_TRUE(Eventually([] { return Link().parametersModified.load(); }));  // the reply came back
}

TEST_F(UsbLinkTest, ExaminesAtMost128Interfaces) {
    for (const int foreign : {kMaxHidInterfaces - 1, kMaxHidInterfaces}) {
        SCOPED_TRACE(foreign);
        SimulatedHidBackend crowded(processor);
        for (int i = 0; i < foreign; ++i)
            crowded.AddForeignDevice("foreign-" + std::to_string(i), {0x2010, 0x1032});
        SetHidBackend(&crowded);
        const bool reachable = foreign < kMaxHidInterfaces;
        EXPECT_EQ(ConnectUsb(), reachable ? 1 : 0);
        const std::vector<std::string> log = crowded.OpenLog();
        EXPECT_EQ(log.size(), size_t(2 * foreign + (reachable ? 1 : 0)));
        EXPECT_EQ(log.back(), reachable ? kProcessorOpened : "close foreign-" + std::to_string(foreign - 1));
        CloseUsb(false);
    }
}

TEST_F(UsbLinkTest, ConnectWhileConnectedLeavesTheConnectionAlone) {
    ASSERT_EQ(ConnectUsb(), 1);
    const std::vector<std::string> log = backend.OpenLog();
    EXPECT_EQ(ConnectUsb(), 0);
    EXPECT_EQ(backend.OpenLog(), log);
    EXPECT_TRUE(Link().connected);
    EXPECT_EQ(WriteWord(), int(kReportSize));
}

TEST_F(UsbLinkTest, RemovalEndsThePendingReadAndLaterWritesAreRefused) {
    ASSERT_EQ(ConnectUsb(), 1);
    Link().pollAllowed = true;
    backend.SetPresent(false);
    ASSERT_TRUE(Eventually([] { return Link().readThreadEnd.load(); }));
    EXPECT_FALSE(Link().pollAllowed);
    EXPECT_TRUE(Link().connected);  // until the removal is handled

    processor.ClearReceived();
    EXPECT_EQ(WriteWord(), 0);
    EXPECT_TRUE(processor.Received().empty());

    EXPECT_EQ(StopUsbOnRemoval(), 1);
    EXPECT_FALSE(Link().connected);
    EXPECT_EQ(UsbDevicePath(), "");
    EXPECT_EQ(backend.OpenLog().back(), kProcessorClosed);
}

TEST_F(UsbLinkTest, CloseWithNoticeSendsOpcode138ThenClosesTheDevice) {
    ASSERT_EQ(ConnectUsb(), 1);
    processor.ClearReceived();
    CloseUsb(true);
    const std::vector<Bytes> received = processor.Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0][0], op::kPcLeaving);
    EXPECT_FALSE(Link().connected);
    EXPECT_EQ(backend.OpenLog().back(), kProcessorClosed);
}

class UsbHeldReaderTest : public UsbLinkTest {
  protected:
    void SetUp() override {
        UsbLinkTest::SetUp();
        Link().events = &owner;
    }
    TraceLog trace;
    HoldingOwner owner;
};

// The reader delivers a learned key (1001) to an owner that does not answer, as when the UI thread is
// itself closing the link: the close gives up on the reader instead of waiting for it, and when the
// reader is let go it leaves without touching the connection that was opened in the meantime.
TEST_F(UsbHeldReaderTest, CloseAbandonsAReaderHeldByTheOwner) {
    ASSERT_EQ(ConnectUsb(), 1);
    SendBytes({op::kLearnKey, 7, -1});
    ASSERT_TRUE(owner.WaitHeld());

    CloseUsb(false);
    EXPECT_FALSE(Link().connected);
    EXPECT_EQ(trace.Count("wait read thread exited time out !\n"), 1u);
    EXPECT_EQ(backend.OpenLog().back(), kProcessorClosed);

    ASSERT_EQ(ConnectUsb(), 1);
    owner.Release();
    ASSERT_TRUE(Eventually([&] { return trace.Count("End thread: ReadUsbThreadProc \n") == 1; }));
    EXPECT_EQ(Device().remote[7], 0x45);  // the held message was still stored
    EXPECT_TRUE(Link().connected);
    EXPECT_FALSE(Link().readThreadEnd);
    EXPECT_EQ(WriteWord(), int(kReportSize));
    EXPECT_TRUE(Eventually([] { return Link().parametersModified.load(); }));
}

}  // namespace
}  // namespace dsptune::testing
