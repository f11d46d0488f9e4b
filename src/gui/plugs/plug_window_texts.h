#pragma once
// Texts more than one plug window shows.
#include "gui/shared/language.h"

namespace dsptune::plug_texts {

inline constexpr int kNoticeMs = 1100;

inline constexpr TextPair kConnectFirst{"请先连接设备!", "Please connect device!"};
inline constexpr TextPair kSelectPlug{"请选择一个插座", "Please select a plug"};
inline constexpr TextPair kOff{"关", "OFF"};
inline constexpr TextPair kOn{"开", "ON"};

}  // namespace dsptune::plug_texts
