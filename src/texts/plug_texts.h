#pragma once
// The plug windows' texts that the editor and the CLI both show: scene names, the value column of a
// scene command, the operation prompts and the scene page's refusals. Pairs are Chinese, English.
#include <array>
#include <cstddef>
#include <string>

#include "core/plugs/plug_operation.h"
#include "core/plugs/scene.h"
#include "core/plugs/scene_editor.h"

namespace dsptune {

using PlugTextPair = std::array<const char*, 2>;

inline constexpr int kChineseText = 0;
inline constexpr int kEnglishText = 1;

// "电视" / "TV" ... "关机" / "PowerOFF".
PlugTextPair SceneNameText(size_t scene);
// "延时" / "Delay": the name column of a delay row.
PlugTextPair SceneDelayName();
// The value column: "5秒" / "5s", "关" / "OFF", "开" / "ON", "遥控键:" + keyName, "51", "200".
std::string SceneValueText(const SceneCommand& command, int language, const std::string& keyName);
PlugTextPair PlugPromptText(PlugPrompt prompt);  // {"", ""} for kNone
PlugTextPair SceneRefusalText(SceneRefusal refusal);
// "设置超时" / "set timeout".
PlugTextPair PlugSetTimeoutText();

}  // namespace dsptune
