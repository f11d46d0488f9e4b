#include "core/plugs/plug_workers.h"

#include <thread>

#include "core/link/trace.h"
#include "core/link/zwave_frame.h"
#include "core/plugs/plug_control.h"
#include "core/plugs/plug_memory.h"
#include "core/plugs/scene.h"
#include "core/state/session.h"

namespace dsptune {
namespace {

constexpr auto kAfterReadAll = std::chrono::milliseconds(100);
constexpr auto kBetweenCommands = std::chrono::milliseconds(20);

void PostJob(Session& session, PlugJobKind kind, uint32_t value) {
    if (SessionEvents* events = session.events()) events->PlugJob(kind, value);
}

// Polls flag every interval, at most polls times; true once it is set.
bool PollFlag(const std::atomic<int>& flag, std::chrono::milliseconds interval, int polls) {
    for (int i = 0; i < polls; ++i) {
        if (flag.load() != 0) return true;
        std::this_thread::sleep_for(interval);
    }
    return flag.load() != 0;
}

// Asks for the node list; true when it arrived within the wait.
bool RequestNodeList(Session& session) {
    PlugState& plugs = session.plugs;
    plugs.nodeListArrived.store(0);
    send_zwave(session.transport(), zwave::NodeListRequest());
    return PollFlag(plugs.nodeListArrived, plugs.waits.nodeListPoll, plugs.waits.nodeListPolls);
}

}  // namespace

bool SynchronizeReadZWAVEThreadProc(Session& session) {
    PlugState& plugs = session.plugs;
    const bool arrived = RequestNodeList(session);
    const bool found = arrived && plugs.nodes.present(kControllerNode);
    if (found) {
        ZWAVE_ReadAll(session);
        plugs.synchronised = true;
        std::this_thread::sleep_for(kAfterReadAll);
    } else if (!plugs.nodes.present(kControllerNode)) {
        plugs.synchronised = false;
    }
    PostJob(session, PlugJobKind::kSynFinish, 0);
    Trace("End thread: SynchronizeReadZWAVEThreadProc\n");
    return found;
}

void SynchronizeResetThreadProc(Session& session) {
    PlugState& plugs = session.plugs;
    plugs.completion.store(0);
    send_zwave(session.transport(), zwave::SetDefaultRequest());
    PollFlag(plugs.completion, plugs.waits.completionPoll, plugs.waits.completionPolls);
    ResetScenes(session);
    RequestNodeList(session);
    ZWAVE_ReadAll(session);
    std::this_thread::sleep_for(kAfterReadAll);
    PostJob(session, PlugJobKind::kSynFinish, 0);
    Trace("End thread: SynchronizeResetThreadProc\n");
}

void RunSceneThreadProc(Session& session, size_t scene) {
    PlugState& plugs = session.plugs;
    PostJob(session, PlugJobKind::kLoadMode, 0);
    for (const SceneCommand& command : DecodeScene(plugs.memory.Scene(scene))) {
        if (command.empty()) continue;
        if (set_plug(session, command.target, command.value) == SetPlugOutcome::kSent &&
            !PollFlag(plugs.completion, plugs.waits.completionPoll, plugs.waits.completionPolls))
            Trace("ZWAVE_LoadMode Time out!\n");
        std::this_thread::sleep_for(kBetweenCommands);
    }
    PostJob(session, PlugJobKind::kLoadMode, 1);
}

bool StartPlugSynchronization(Session& session) {
    return session.workers().Start([&session] { SynchronizeReadZWAVEThreadProc(session); }, true);
}

bool StartPlugReset(Session& session) {
    return session.workers().Start([&session] { SynchronizeResetThreadProc(session); }, true);
}

bool StartSceneRun(Session& session, size_t scene) {
    return session.workers().Start([&session, scene] { RunSceneThreadProc(session, scene); }, true);
}

}  // namespace dsptune
