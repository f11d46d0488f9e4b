#include "core/plugs/scene.h"

#include <cmath>

#include "core/link/zwave_frame.h"
#include "core/plugs/plug_control.h"

namespace dsptune {

SceneCommands DecodeScene(const SceneBytes& bytes) {
    SceneCommands commands{};
    for (size_t i = 0; i < kSceneCommandCount; ++i) commands[i] = {bytes[2 * i], bytes[2 * i + 1]};
    return commands;
}

SceneBytes EncodeScene(const SceneCommands& commands) {
    SceneBytes bytes{};
    for (size_t i = 0; i < kSceneCommandCount; ++i) {
        bytes[2 * i] = commands[i].target;
        bytes[2 * i + 1] = commands[i].value;
    }
    return bytes;
}

SceneValue DescribeSceneValue(const SceneCommand& command) {
    const int v = command.value;
    if (command.target == kDelayTarget) return {SceneValueKind::kDelaySeconds, v};
    if (v == zwave::kValueOff) return {SceneValueKind::kOff, 0};
    if (v == zwave::kValueMaxLevel) return {SceneValueKind::kOn, 0};
    if (v >= zwave::kTransmitKeyBase && v < zwave::kLearnKeyBase)
        return {SceneValueKind::kIrKey, v - zwave::kTransmitKeyBase};
    if (v < zwave::kValueMaxLevel)
        return {SceneValueKind::kPercent, int(std::lround(float(v) / 99.0f * 100.0f))};
    return {SceneValueKind::kNumber, v};
}

}  // namespace dsptune
