/*
 * Runs a real SimTcpServer on the loopback interface and talks to it through a socket client, so
 * the path under test runs from framed TCP bytes through the server to SimulatedProcessor and
 * back. The fixture starts a server on a free port for each test. Tests send frames with Client,
 * read framed or raw answers, and can then look at sim.Received() to see which payloads got as far
 * as the processor. The server serves one client at a time, so the order in which clients connect
 * and close matters.
 */
#include "core/sim/sim_tcp_server.h"

#include <gtest/gtest.h>

#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/link/opcodes.h"
#include "core/platform/socket.h"
#include "core/sim/sim_frame_reader.h"

namespace dsptune {
namespace {

constexpr std::chrono::milliseconds kReadTimeout{5000};

// A plain TCP client on the loopback interface.
class Client {
  public:
    explicit Client(uint16_t port) : fd_(OpenStreamSocket()) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        connected_ = connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~Client() { CloseSocket(fd_); }
    bool connected() const { return connected_; }

    void Send(const Bytes& bytes) { ASSERT_EQ(SendOnSocket(fd_, bytes), int(bytes.size())); }
    void SendFrame(const Bytes& tcpPayload) { Send(MakeFrame(tcpPayload)); }

    // Raw bytes until n have arrived, the server closed or nothing came for a while.
    Bytes ReadRaw(size_t n) {
        Bytes out;
        // A chunk is added whole, so the result can hold more than n bytes. These bytes bypass
        // reader_, so a later ReadFrames will not see them.
        while (out.size() < n && ReadSome(out)) {
        }
        return out;
    }
    // The TCP payloads of the next count frames (the server's heartbeats are skipped).
    std::vector<Bytes> ReadFrames(size_t count) {
        std::vector<Bytes> frames;
        Bytes chunk;
        // One chunk may finish several frames, so more than count can come back; reader_ keeps a
        // partial frame for the next call.
        while (frames.size() < count && ReadSome(chunk)) {
            for (Bytes& frame : reader_.Feed(chunk)) frames.push_back(std::move(frame));
            chunk.clear();
        }
        return frames;
    }
    // True when the server closes the connection.
    bool ClosedByServer() {
        Bytes ignored;
        while (ReadSome(ignored)) ignored.clear();
        // Reading ends on a timeout too, and then eof_ is still false, which tells a silent server
        // from a closed one.
        return eof_;
    }

  private:
    bool ReadSome(Bytes& out) {
        SocketWait wait{fd_};
        if (WaitForSockets({&wait, 1}, kReadTimeout) <= 0) return false;
        uint8_t buffer[512];
        const int n = ReceiveOnSocket(fd_, buffer);
        // Data was reported ready, so a result of zero or less is taken as the end of the
        // connection, unlike the timeout above.
        if (n <= 0) {
            eof_ = true;
            return false;
        }
        out.insert(out.end(), buffer, buffer + n);
        return true;
    }

    SocketHandle fd_;
    bool connected_ = false;
    bool eof_ = false;
    SimFrameReader reader_;
};

Bytes Device(std::initializer_list<uint8_t> payload) {
    Bytes out{kChannelDevice};
    out.insert(out.end(), payload);
    return out;
}

Bytes Text(const char* text) {
    return Bytes(text, text + strlen(text));
}

class SimTcpServerTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(server.Start()); }

    std::vector<std::string> LogLines() {
        std::lock_guard guard(logLock);
        return log;
    }

    SimulatedProcessor sim;
    std::mutex logLock;
    std::vector<std::string> log;
    // Port 0 lets the system pick a free one, which port() then reports. The server is declared
    // last and so destroyed first, while sim, logLock and log, which it uses, still exist.
    SimTcpServer server{sim, "127.0.0.1", 0, [this](const std::string& line) {
                            std::lock_guard guard(logLock);
                            log.push_back(line);
                        }};
};

TEST_F(SimTcpServerTest, AnswersAFramedRequestWithAFramedReply) {
    ASSERT_NE(server.port(), 0);
    Client client(server.port());
    ASSERT_TRUE(client.connected());
    client.SendFrame(Device({op::kProtocolVersion}));
    EXPECT_EQ(client.ReadFrames(1),
              std::vector<Bytes>{Device({op::kProtocolVersion, 20, 0, 0, 0, 0, 0, 0, 0})});
    // The processor sees the bare request: the server has removed the frame and the channel byte.
    EXPECT_EQ(sim.Received(), std::vector<Bytes>{Bytes{op::kProtocolVersion}});
}

// A server that cannot listen says why: the address is no IPv4 address, or the system refused a step.
TEST_F(SimTcpServerTest, AServerThatCannotListenSaysWhy) {
    using Kind = ServerStartFailure::Kind;
    const struct {
        const char* address;
        uint16_t port;
        Kind kind;
        int systemError;
    } cases[] = {
        {"localhost", 0, Kind::kBadAddress, 0},
        {"127.0.0.1", server.port(), Kind::kCannotListen,
         kSocketAddressInUse},  // the fixture's server listens there
    };
    for (const auto& c : cases) {
        SimTcpServer other(sim, c.address, c.port, [](const std::string&) {});
        const auto started = other.Start();
        ASSERT_FALSE(started) << c.address;
        EXPECT_EQ(started.failure().kind, c.kind) << c.address;
        EXPECT_EQ(started.failure().systemError, c.systemError) << c.address;
        EXPECT_EQ(other.port(), 0) << c.address;
    }
}

TEST_F(SimTcpServerTest, ASecondClientHearsTheBusyMarkerAndIsClosed) {
    Client first(server.port());
    first.SendFrame(Device({op::kGetSlot}));
    // Waiting for this answer makes sure the server has taken the first client before the second
    // connects; a successful connect alone does not show that.
    ASSERT_EQ(first.ReadFrames(1).size(), 1u);

    Client second(server.port());
    EXPECT_EQ(second.ReadRaw(11), Text(kBusyMarker));
    EXPECT_TRUE(second.ClosedByServer());

    first.SendFrame(Device({op::kGetSlot}));
    EXPECT_EQ(first.ReadFrames(1), std::vector<Bytes>{Device({op::kGetSlot, 0})});
    const std::vector<std::string> lines = LogLines();
    ASSERT_EQ(lines.size(), 2u);
    // rfind from position 0 tests for a prefix; the client port after the colon varies between
    // runs.
    EXPECT_EQ(lines[0].rfind("accepted 127.0.0.1:", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("busy 127.0.0.1:", 0), 0u) << lines[1];
}

TEST_F(SimTcpServerTest, GarbageAndBadChecksumsAreDroppedAndTheNextFrameAnswered) {
    Client client(server.port());
    Bytes bad = MakeFrame(Device({op::kStoreSlot, 1}));
    bad.back() ^= 0xFF;
    // Noise first, then a frame start with a length of 0xFF, which must not swallow the frames
    // behind it.
    client.Send({0x00, 0x12, 0xFF, kFrameStart, 0xFF, 0x00, 0x31});
    client.Send(bad);
    client.SendFrame(Device({op::kModelName}));
    EXPECT_EQ(client.ReadFrames(1), std::vector<Bytes>{Device({op::kModelName, 'R', 'O', 'W', 'A', 'N', 0})});
    // A store request here would mean that the frame with the inverted last byte had been
    // accepted.
    EXPECT_EQ(sim.Received(), std::vector<Bytes>{Bytes{op::kModelName}});
}

// A stray frame start whose length runs past the request behind it holds that request only until the
// line has been quiet for a moment.
TEST_F(SimTcpServerTest, AStrayFrameStartHoldsTheNextRequestOnlyUntilTheLineFallsQuiet) {
    Client client(server.port());
    // 0xF0 announces a length of 240, far more than the request supplies. Nothing else is sent, so
    // the answer depends on the server giving up this start by itself.
    Bytes stream{kFrameStart, 0xF0, kChannelDevice};
    const Bytes request = MakeFrame(Device({op::kModelName}));
    stream.insert(stream.end(), request.begin(), request.end());
    client.Send(stream);
    EXPECT_EQ(client.ReadFrames(1), std::vector<Bytes>{Device({op::kModelName, 'R', 'O', 'W', 'A', 'N', 0})});
    EXPECT_EQ(sim.Received(), std::vector<Bytes>{Bytes{op::kModelName}});
}

// The controller's frames come back on channel 0x80 as opcode-18 messages, so every byte sits where it
// sits in a USB report: m[3] the frame start, m[6] the function id.
TEST_F(SimTcpServerTest, PlugControllerFramesAreAnsweredOnTheirChannel) {
    Client client(server.port());
    const Bytes nodeList{0x01, 0x03, 0x00, 0x02, 0xFE};
    Bytes tcpPayload{kChannelPlug};
    tcpPayload.insert(tcpPayload.end(), nodeList.begin(), nodeList.end());
    client.SendFrame(tcpPayload);
    const std::vector<Bytes> frames = client.ReadFrames(2);
    ASSERT_EQ(frames.size(), 2u);
    // m[2] counts the controller bytes, so the controller's frame begins at m[3], and m[6] is the
    // fourth byte of that frame. This first message shows the layout: count 1, then 0x06.
    EXPECT_EQ(frames[0], (Bytes{kChannelPlug, op::kPlugFrame, 0x01, 0x06}));
    EXPECT_EQ((Bytes{frames[1][0], frames[1][1], frames[1][3], frames[1][6]}),
              (Bytes{kChannelPlug, op::kPlugFrame, 0x01, 0x02}));
    // The server replaces the channel byte with the opcode and a count, here 5 for the five bytes
    // of nodeList.
    EXPECT_EQ(sim.Received(),
              (std::vector<Bytes>{Bytes{op::kPlugFrame, 0x05, 0x01, 0x03, 0x00, 0x02, 0xFE}}));
}

TEST_F(SimTcpServerTest, ALearnedKeyComesAsItsOwnFrame) {
    Client client(server.port());
    client.SendFrame(Device({op::kLearnKey, 3}));
    const std::vector<Bytes> frames = client.ReadFrames(1);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0], Device({op::kLearnKey, sim.remoteBlock()[0], 3, sim.remoteBlock()[3]}));
}

TEST_F(SimTcpServerTest, AnIdleLineCarriesHeartbeatsWhoseEchoesAreIgnored) {
    Client client(server.port());
    EXPECT_EQ(client.ReadRaw(4), Text(kHeartbeat));
    client.Send(Text(kHeartbeat));
    client.SendFrame(Device({op::kGetSlot}));
    EXPECT_EQ(client.ReadFrames(1), std::vector<Bytes>{Device({op::kGetSlot, 0})});
    EXPECT_EQ(sim.Received(), std::vector<Bytes>{Bytes{op::kGetSlot}});
}

TEST_F(SimTcpServerTest, FaultsShowOnTheWire) {
    {
        Client client(server.port());
        sim.SetFault(SimFault::kGarbage);
        client.SendFrame(Device({op::kProtocolVersion}));
        const Bytes junk = client.ReadRaw(8);
        ASSERT_EQ(junk.size(), 8u);
        EXPECT_NE(junk[0], kFrameStart);

        // The fault is switched only after the junk has been read; the same connection then
        // carries the request that makes the server close it.
        sim.SetFault(SimFault::kDrop);
        client.SendFrame(Device({op::kProtocolVersion}));
        EXPECT_TRUE(client.ClosedByServer());
    }
    // Once the dropped client is gone, the next one is served.
    sim.SetFault(SimFault::kNone);
    // The server may still hold the dropped client, in which case a new one is turned away and
    // gets no frame. Each try uses a new connection, with 20 ms between tries.
    for (int attempt = 0; attempt < 100; ++attempt) {
        Client client(server.port());
        client.SendFrame(Device({op::kGetSlot}));
        const std::vector<Bytes> frames = client.ReadFrames(1);
        if (!frames.empty()) {
            EXPECT_EQ(frames[0], Device({op::kGetSlot, 0}));
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ADD_FAILURE() << "the server did not take a new client after a drop";
}

}  // namespace
}  // namespace dsptune
