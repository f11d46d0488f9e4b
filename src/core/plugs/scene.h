#pragma once
// A scene: 28 two-byte commands [target, value] in running order — target 0 empty, 2..232 a plug,
// 240 a delay of value seconds, 254 an HDMI command. Six of them: TV, Movie, Karaoke, Music, PowerON
// and PowerOFF.
#include <array>
#include <cstdint>

#include "core/state/plug_state.h"

namespace dsptune {

inline constexpr size_t kPowerOnScene = 4;
inline constexpr size_t kPowerOffScene = 5;

struct SceneCommand {
    uint8_t target = 0;
    uint8_t value = 0;

    bool empty() const { return target == 0; }
    bool operator==(const SceneCommand&) const = default;
};

using SceneCommands = std::array<SceneCommand, kSceneCommandCount>;

SceneCommands DecodeScene(const SceneBytes& bytes);
SceneBytes EncodeScene(const SceneCommands& commands);

// What the value column of a command shows; texts/plug_texts.h words it.
enum class SceneValueKind {
    kDelaySeconds,  // number: seconds
    kOff,
    kOn,       // value 99
    kIrKey,    // number: key 0..63 of the plug's IR key file (value - 128)
    kPercent,  // number: value / 99 * 100 rounded in single precision (1..98)
    kNumber,   // number: the value as it is
};

struct SceneValue {
    SceneValueKind kind;
    int number = 0;

    bool operator==(const SceneValue&) const = default;
};

SceneValue DescribeSceneValue(const SceneCommand& command);

}  // namespace dsptune
