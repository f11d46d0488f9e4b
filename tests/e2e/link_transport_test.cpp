// The full read and the full write against the simulated processor over both real transports: the
// in-process HID device and loopback TCP to the processor's server. What the processor received is
// compared byte for byte.
#include <gtest/gtest.h>

#include "core/link/opcodes.h"
#include "core/link/senders.h"
#include "core/state/default_image.h"
#include "core/state/session.h"
#include "core/state/synchronize.h"
#include "e2e_support.h"
#include "texts/version_mismatch_text.h"

namespace dsptune::testing {
namespace {

// Runs each test body once per transport, with the link already connected.
class EndToEndTransport : public EndToEndFixture, public ::testing::WithParamInterface<Transport> {
  protected:
    void SetUp() override {
        EndToEndFixture::SetUp();
        // A failed connection ends the set-up fatally, so the test body is not run.
        ASSERT_TRUE(Connect(GetParam()));
    }
};

TEST_P(EndToEndTransport, FullReadMirrorsTheProcessor) {
    const Image image = DistinctImage();
    GiveProcessorImage(processor, image);
    // Selects a slot other than 0, so that the slot the session reports must have come from the
    // processor. The clear that follows keeps this message out of the expected traffic.
    processor.Handle(Bytes{op::kSelectSlot, 2});
    processor.ClearReceived();

    ASSERT_EQ(SynchronizeData(session).result, SyncResult::kComplete);
    const std::vector<Bytes> expected = FullReadRequests();
    // Compares the whole list, so a repeated, missing or reordered request fails as well as a
    // wrong byte.
    EXPECT_EQ(ReceivedAtLeast(expected.size()), OnWire(expected));
    EXPECT_TRUE(session.device.image == image);
    EXPECT_TRUE(session.link.sessionReady);
    EXPECT_EQ(session.link.currentModeSlot, 2);
    const IdentityRecord& id = session.device.identity;
    EXPECT_EQ(id.protocolVersion(), 20u);
    EXPECT_EQ(id.modelName(), "ROWAN");
    EXPECT_EQ(id.mcuVersion(), kSimMcuVersion);
    EXPECT_EQ(id.dspVersion(), kSimDspVersion);
    EXPECT_EQ(session.device.machineApplied, processor.machineSettings());
}

TEST_P(EndToEndTransport, FullWriteReassemblesTheImageAndStoresTheFileSlot) {
    const Image image = DistinctImage();
    session.device.image = image;

    // Called directly on the test's thread, so the write has ended before the slot is stored.
    SynchronizeWriteThreadProc(session);
    // The m3 at the start of the file name becomes slot 2, which is then selected and stored
    // behind the image.
    ASSERT_EQ(StoreIntoPendingSlot(session, PendingSlotFromFileName("m3 party.mode")), 1);
    const std::vector<Bytes> expected =
        Concat({FullWriteRequests(image), {{op::kSelectSlot, 2}, {op::kStoreSlot, 2}}});
    EXPECT_EQ(ReceivedAtLeast(expected.size()), OnWire(expected));
    EXPECT_TRUE(processor.image() == image);
    EXPECT_TRUE(processor.slotImage(2) == image);
    EXPECT_EQ(processor.currentSlot(), 2);
    EXPECT_TRUE(Posted(kMsgSyncDone, 1));
}

TEST_P(EndToEndTransport, WrongProtocolVersionGivesTwoIdentityRoundsAndTheMismatchText) {
    processor.SetProtocolVersion(17);

    EXPECT_EQ(SynchronizeData(session).result, SyncResult::kVersionMismatch);
    // Just two identity rounds are expected: the read tries the identity again, then gives up
    // before asking for the slot or the image.
    const std::vector<Bytes> expected = Concat({IdentityRequests(), IdentityRequests()});
    EXPECT_EQ(ReceivedAtLeast(expected.size()), OnWire(expected));
    EXPECT_EQ(VersionMismatchText(session.device.identity), "E:ROWAN_11 通信版本不匹配!");
    EXPECT_FALSE(session.link.sessionReady);
}

TEST_P(EndToEndTransport, ClosingWithNoticePutsOpcode138OnTheWireLast) {
    // SessionReady set: over TCP the queue is bypassed.
    ASSERT_EQ(SynchronizeData(session).result, SyncResult::kComplete);
    // Waits for the complete read to be recorded before the clear, so that no late request is
    // mistaken for part of the goodbye.
    ASSERT_EQ(ReceivedAtLeast(FullReadRequests().size()).size(), FullReadRequests().size());
    processor.ClearReceived();

    Disconnect(true);
    EXPECT_FALSE(session.link.connected);
    EXPECT_EQ(ReceivedAtLeast(1), OnWire(std::vector<Bytes>{{op::kPcLeaving}}));
}

// Garbage answers to a burst of image requests leave the link up and the image as it was; the next
// full read mirrors the processor.
TEST_P(EndToEndTransport, GarbageAnswersNeverCorruptTheImage) {
    // Done before GiveProcessorImage, which clears the log; otherwise this message would count
    // towards the burst.
    processor.Handle(Bytes{op::kSelectSlot, 3});  // the slot the request behind the garbage reports
    const Image image = DistinctImage();
    GiveProcessorImage(processor, image);
    processor.SetFault(SimFault::kGarbage);
    constexpr size_t kBurst = 8;
    for (size_t i = 0; i < kBurst; ++i) {
        // The high address byte is fixed at 0, so the last start, 7 * kMaxBlockData, has to fit
        // into one byte.
        const Bytes request{op::kImageRead, 0, uint8_t(kMaxBlockData * i), uint8_t(kMaxBlockData)};
        SendPayload(session.transport(), request, false);
    }
    // The fault may be lifted only when all eight requests have arrived, or the later ones would
    // get proper answers.
    ASSERT_EQ(ReceivedAtLeast(kBurst).size(), kBurst);
    processor.SetFault(SimFault::kNone);
    SendBytes(session.transport(), {op::kGetSlot, -1});
    // The slot request follows the burst on the same link, so its answer shows that the session is
    // still processing replies after the garbage.
    ASSERT_TRUE(Eventually([&] { return session.link.currentModeSlot == 3; }));
    EXPECT_TRUE(session.link.connected);
    Image factory{};
    BuildDefaultImage(factory);
    // The session began with the factory image, and the processor holds a different one, so any
    // accepted image data would show here.
    EXPECT_TRUE(session.device.image == factory);

    ASSERT_EQ(SynchronizeData(session).result, SyncResult::kComplete);
    EXPECT_TRUE(session.device.image == image);
}

// The generator names the runs Usb and Tcp instead of numbering them, which also makes the wire
// logs of the two distinguishable.
INSTANTIATE_TEST_SUITE_P(Transports, EndToEndTransport, ::testing::Values(Transport::kUsb, Transport::kTcp),
                         [](const auto& info) { return TransportName(info.param); });

}  // namespace
}  // namespace dsptune::testing
