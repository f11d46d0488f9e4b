#pragma once
// A session on the simulated processor and its plug controller, over the in-process HID device or
// loopback TCP, whose owner queues the plug events; short plug waits, so time-outs come quickly.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/plugs/plug_event_queue.h"
#include "core/sim/sim_tcp_server.h"
#include "core/sim/simulated_hid_backend.h"
#include "core/sim/simulated_processor.h"
#include "core/state/session.h"
#include "support/captured_link.h"
#include "support/scratch_folder.h"

namespace dsptune::testing {

enum class PlugLink { kUsb, kTcp };

inline std::string PlugLinkName(const ::testing::TestParamInfo<PlugLink>& info) {
    return info.param == PlugLink::kUsb ? "Usb" : "Tcp";
}

class QueuedPlugEvents : public RecordedEvents {
  public:
    void PlugEvent(uint8_t function, uint32_t value) override { queue.PushEvent(function, value); }
    void PlugJob(PlugJobKind kind, uint32_t value) override { queue.PushJob(kind, value); }
    PlugEventQueue queue;
};

class PlugSessionTest : public ::testing::TestWithParam<PlugLink> {
  protected:
    void SetUp() override {
        session.SetEvents(&events);
        session.plugs.waits.completionPolls = 50;  // 0.5 s instead of 6 s
        session.plugs.waits.nodeListPolls = 50;
        sim.plugController()->SetButtonPress(0, std::chrono::milliseconds(50));
        if (GetParam() == PlugLink::kUsb) {
            hid = std::make_unique<SimulatedHidBackend>(sim);
            session.usb().SetHidBackend(hid.get());
            ASSERT_TRUE(session.ConnectUsb());
        } else {
            server = std::make_unique<SimTcpServer>(sim, "127.0.0.1", 0, [](const std::string&) {});
            ASSERT_TRUE(server->Start());
            session.link.networkMode = true;
            ASSERT_TRUE(session.ConnectTcp({"127.0.0.1", server->port()}));
        }
    }
    void TearDown() override {
        session.workers().JoinAll();
        session.Close(false);
        session.SetEvents(nullptr);
    }

    PlugOperationContext Context() const { return {true, -1, folder.path()}; }

    SimulatedProcessor sim;
    std::unique_ptr<SimulatedHidBackend> hid;
    std::unique_ptr<SimTcpServer> server;
    QueuedPlugEvents events;
    ScratchFolder folder;
    Session session;  // goes before the processor's transports
};

}  // namespace dsptune::testing
