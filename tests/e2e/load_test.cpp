// dsptune-sim under many clients at once, and the editor's session under a burst of edits: one client
// is served while every other is refused with the busy marker, and a burst that the link coalesces
// still leaves the processor with the last value of every parameter.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "core/link/codec.h"
#include "core/link/opcodes.h"
#include "core/link/transport.h"
#include "core/state/parameter_table.h"
#include "core/state/session.h"
#include "core/state/synchronize.h"
#include "e2e_support.h"

namespace dsptune::testing {
namespace {

constexpr int kClients = 50;
constexpr int kEdits = 10000;
constexpr size_t kEditedParameters = 20;

// True when the reply to an identity request comes back as a frame.
bool Answers(int fd) {
    const Bytes request = MakeFrame(WithChannel(kChannelDevice, Bytes{op::kModelName}));
    if (send(fd, request.data(), request.size(), MSG_NOSIGNAL) != ssize_t(request.size())) return false;
    uint8_t reply[2];
    for (;;) {  // skip heartbeats to the frame start
        if (recv(fd, reply, 1, 0) != 1) return false;
        if (reply[0] == kFrameStart) return recv(fd, reply + 1, 1, 0) == 1 && reply[1] > 1;
    }
}

TEST(Load, OfFiftyClientsOneIsServedAndEveryOtherHearsTheBusyMarker) {
    SimProcess sim;
    ASSERT_NE(sim.port(), 0);
    std::vector<int> fds(kClients, -1);
    std::vector<std::future<std::string>> heard;
    for (int& fd : fds)
        heard.push_back(std::async(std::launch::async, [&fd, &sim] {
            fd = ConnectToLoopback(sim.port());
            return fd < 0 ? std::string() : FirstWords(fd);
        }));
    int served = -1, refused = 0;
    for (int i = 0; i < kClients; ++i) {
        const std::string words = heard[size_t(i)].get();
        if (words.starts_with(kBusyMarker)) {
            ++refused;
            char rest;
            EXPECT_EQ(recv(fds[size_t(i)], &rest, 1, 0), 0) << "a refused client's line stays open";
        } else {
            EXPECT_EQ(words, kHeartbeat) << "client " << i;
            EXPECT_EQ(served, -1) << "a second client is served";
            served = i;
        }
    }
    EXPECT_EQ(refused, kClients - 1);
    ASSERT_NE(served, -1);
    EXPECT_TRUE(Answers(fds[size_t(served)]));
    for (int fd : fds)
        if (fd >= 0) close(fd);
}

// The editor's edits come from its UI thread, which never waits: every one is queued for the link.
TEST(Load, AfterABurstOfTenThousandEditsTheProcessorHoldsTheLastValues) {
    SimulatedProcessor processor;
    SimTcpServer host(processor, "127.0.0.1", 0, [](const std::string&) {});
    ASSERT_TRUE(host.Start());
    RecordedEvents events;
    Session session;
    session.SetEvents(&events);
    session.link.networkMode = true;
    ASSERT_TRUE(session.ConnectTcp({"127.0.0.1", host.port()}));
    ASSERT_EQ(SynchronizeData(session).result, SyncResult::kComplete);
    const Image before = processor.image();

    std::vector<ParameterRow> rows;
    for (const ParameterRow& row : ParameterTable())
        if (row.type != 0 && row.wordOffset >= 0 && rows.size() < kEditedParameters) rows.push_back(row);
    std::thread ui([&] {
        NeverWaitOnThisThread();
        for (int i = 0; i < kEdits; ++i) {
            const ParameterRow& row = rows[size_t(i) % rows.size()];
            SetParameter(session, row.module, row.address, double(i % 97) / 4);
        }
    });
    ui.join();

    ASSERT_TRUE(Eventually(
        [&] { return session.WaitUntilSent(kReplyWait) && processor.image() == session.device.image; }));
    EXPECT_FALSE(processor.image() == before);
    EXPECT_TRUE(events.errors.empty());
    session.Close(false);
    session.SetEvents(nullptr);
}

}  // namespace
}  // namespace dsptune::testing
