/*
 * Turns plug commands into Z-Wave requests on the session's transport and updates the plug state
 * that later events are judged by. Adding and removing send the same exclusion request; addMode
 * alone tells them apart afterwards.
 */
#include "core/plugs/plug_control.h"

#include <thread>

#include "core/link/trace.h"
#include "core/link/zwave_frame.h"
#include "core/state/session.h"

namespace dsptune {

SetPlugOutcome set_plug(Session& session, uint8_t target, uint8_t value) {
    PlugState& plugs = session.plugs;
    // Cleared before the send, so that a callback arriving right after it is not wiped out.
    plugs.completion.store(0);
    if (target == kHdmiTarget) {
        Trace("正在执行HDMI操作");
        plugs.completion.store(1);
        return SetPlugOutcome::kHdmi;
    }
    if (target == kDelayTarget) {
        Trace("正在执行延时操作");
        // Blocks the calling thread, for up to 255 seconds with the largest value.
        std::this_thread::sleep_for(std::chrono::seconds(value));
        plugs.completion.store(1);
        return SetPlugOutcome::kDelayed;
    }
    if (!plugs.nodes.present(target)) {
        plugs.completion.store(1);
        Trace("此ID不存在，跳过设置命令");
        return SetPlugOutcome::kAbsent;
    }
    plugs.nodes.SetLastValue(target, value);
    send_zwave(session.transport(), zwave::BasicSetRequest(target, value));
    return SetPlugOutcome::kSent;
}

void StartAddPlug(Session& session, const PlugRecordBytes& record) {
    session.plugs.SetAddTemplate(record);
    // Set before the request goes out, because the callbacks it triggers read the mode.
    session.plugs.addMode = true;
    send_zwave(session.transport(), zwave::RemoveNodeRequest());
}

void StartRemovePlug(Session& session) {
    session.plugs.addMode = false;
    send_zwave(session.transport(), zwave::RemoveNodeRequest());
}

void StopPlugOperation(Session& session, uint8_t function) {
    send_zwave(session.transport(), zwave::StopRequest(function));
}

}  // namespace dsptune
