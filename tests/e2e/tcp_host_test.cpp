// What only the TCP transport does, end to end: the coalescing send queue seen from the processor,
// a line carrying noise and frames with bad checksums, and the busy marker of dsptune-sim.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "core/link/opcodes.h"
#include "core/link/senders.h"
#include "core/link/tcp_transport.h"
#include "core/sim/sim_frame_reader.h"
#include "core/state/image_walk.h"
#include "core/state/session.h"
#include "core/state/synchronize.h"
#include "e2e_support.h"

namespace dsptune::testing {
namespace {

bool SendAll(int fd, const Bytes& bytes) {
    return send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size());
}

// A host answering through the simulated processor over a noisy line: every reply comes behind a few
// bytes that belong to no frame and is followed by a copy with a wrong checksum whose bytes behind
// the block header (a block reply's data) are inverted. A receiver that took the copy would store
// the inverted data.
class NoisyHost {
  public:
    explicit NoisyHost(SimulatedProcessor& processor) : processor_(processor), thread_([this] { Serve(); }) {}
    ~NoisyHost() {
        shutdown(listening_.fd(), SHUT_RDWR);
        if (client_ >= 0) shutdown(client_, SHUT_RDWR);
        thread_.join();
        if (client_ >= 0) close(client_);
    }
    uint16_t port() const { return listening_.port(); }

  private:
    static constexpr size_t kBlockHeader = 4;  // opcode, address, length

    void Serve() {
        const int fd = accept(listening_.fd(), nullptr, nullptr);
        if (fd < 0) return;
        client_ = fd;
        SimFrameReader reader;
        uint8_t buffer[512];
        for (ssize_t n; (n = recv(fd, buffer, sizeof buffer, 0)) > 0;) {
            for (const Bytes& tcpPayload : reader.Feed(std::span(buffer, size_t(n)))) {
                for (const Bytes& reply : processor_.Handle(std::span(tcpPayload).subspan(1))) {
                    Bytes inverted = reply;
                    for (size_t i = kBlockHeader; i < inverted.size(); ++i) inverted[i] ^= 0xFF;
                    Bytes bad = MakeFrame(WithChannel(kChannelDevice, inverted));
                    bad.back() ^= 0x01;
                    Bytes line = {0x00, 0xA5, '$', 0x13};
                    const Bytes good = MakeFrame(WithChannel(kChannelDevice, reply));
                    line.insert(line.end(), good.begin(), good.end());
                    line.insert(line.end(), bad.begin(), bad.end());
                    if (!SendAll(fd, line)) return;
                }
            }
        }
    }

    SimulatedProcessor& processor_;
    LoopbackPort listening_{true};
    std::atomic<int> client_{-1};
    std::thread thread_;
};

class EndToEndTcp : public EndToEndFixture {};

TEST_F(EndToEndTcp, NoiseAndBadChecksumsOnTheLineNeverReachTheImage) {
    const Image image = DistinctImage();
    GiveProcessorImage(processor, image);
    NoisyHost host(processor);
    session.link.networkMode = true;
    ASSERT_TRUE(session.ConnectTcp({"127.0.0.1", host.port()}));

    ASSERT_EQ(SynchronizeData(session).result, SyncResult::kComplete);
    EXPECT_TRUE(session.device.image == image);
    EXPECT_EQ(session.device.identity.protocolVersion(), 20u);
    EXPECT_EQ(session.device.machineApplied, processor.machineSettings());
    EXPECT_TRUE(session.link.connected);
}

struct CoalesceCase {
    bool coalesce;
    std::vector<float> arriving;  // the values of the opcode-9 writes the processor receives
};

class EndToEndCoalesce : public EndToEndTcp, public ::testing::WithParamInterface<CoalesceCase> {};

// Both writes are queued while the writer waits for the answer to a key-learning request, which the
// processor gives only once the simulated key has been pressed.
TEST_P(EndToEndCoalesce, TwoWritesToOneAddressWhileSessionReady) {
    ASSERT_TRUE(Connect(Transport::kTcp));
    ASSERT_EQ(SynchronizeData(session).result, SyncResult::kComplete);
    ASSERT_TRUE(session.link.replyEvent.Wait(kReplyWait));  // the last reply of the read is in
    processor.ClearReceived();

    const uint32_t first = FloatBits(0.25f), second = FloatBits(0.75f);
    session.link.coalesceWrites = GetParam().coalesce;
    SendBytes(session.transport(), {op::kLearnKey, 1, -1});
    WriteDspWords(session.transport(), 1, 14, &first, 1);
    WriteDspWords(session.transport(), 1, 14, &second, 1);
    session.link.coalesceWrites = true;

    std::vector<Bytes> expected = {{op::kLearnKey, 1}};
    for (float value : GetParam().arriving) {
        Bytes write{op::kDspWrite, 0x00, 1, 14, 1, 0, 0, 0, 0};
        PutFloat(&write[5], value);
        expected.push_back(write);
    }
    EXPECT_EQ(ReceivedAtLeast(expected.size()), expected);
    const Image stored = processor.image();
    const std::vector<DspRecordRef> records = WalkDspRecords(stored);
    const DspRecordRef* record = FindDspRecord(records, 1, 14);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(GetU32(&stored[record->wordOffset()]), second);
}

INSTANTIATE_TEST_SUITE_P(CoalesceWrites, EndToEndCoalesce,
                         ::testing::Values(CoalesceCase{true, {0.75f}}, CoalesceCase{false, {0.25f, 0.75f}}),
                         [](const auto& info) { return info.param.coalesce ? "On" : "Off"; });

TEST_F(EndToEndTcp, ASecondClientOfDsptuneSimHearsTheBusyMarker) {
    SimProcess sim;
    ASSERT_NE(sim.port(), 0);
    const int first = ConnectToLoopback(sim.port());
    ASSERT_GE(first, 0);

    session.link.networkMode = true;
    ASSERT_TRUE(session.ConnectTcp({"127.0.0.1", sim.port()}));
    EXPECT_TRUE(Eventually([&] { return Posted(kMsgHostBusy, 0); }));
    EXPECT_TRUE(Eventually([&] { return !session.link.connected; }));  // the host closes the line
    close(first);
}

}  // namespace
}  // namespace dsptune::testing
