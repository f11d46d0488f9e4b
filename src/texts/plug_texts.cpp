/*
 * Looks up the Chinese and English wordings for scenes, plug prompts and refusals, and formats a
 * scene command's value. The lookups return both languages as a pair for the caller to index,
 * while the value formatter takes the language and returns one finished string.
 */
#include "texts/plug_texts.h"

#include <array>

namespace dsptune {

PlugTextPair SceneNameText(size_t scene) {
    // The order is the scene index, so an entry moved here renames scenes. The pointers refer to
    // string literals and stay valid after the return.
    static constexpr std::array<PlugTextPair, kSceneCount> kNames{{{"电视", "TV"},
                                                                   {"电影", "Movie"},
                                                                   {"K歌", "Karaoke"},
                                                                   {"音乐", "Music"},
                                                                   {"开机", "PowerON"},
                                                                   {"关机", "PowerOFF"}}};
    // An index past the end gives empty strings rather than null pointers, so the result can still
    // be turned into a std::string.
    return scene < kNames.size() ? kNames[scene] : PlugTextPair{"", ""};
}

PlugTextPair SceneDelayName() {
    return {"延时", "Delay"};
}

std::string SceneValueText(const SceneCommand& command, int language, const std::string& keyName) {
    const SceneValue v = DescribeSceneValue(command);
    // Any language other than kEnglishText reads as Chinese here.
    const bool english = language == kEnglishText;
    switch (v.kind) {
        case SceneValueKind::kDelaySeconds:
            return std::to_string(v.number) + (english ? "s" : "秒");
        case SceneValueKind::kOff:
            return english ? "OFF" : "关";
        case SceneValueKind::kOn:
            return english ? "ON" : "开";
        case SceneValueKind::kIrKey:
            // The prefix is the same in both languages, and this is the only kind that uses
            // keyName.
            return "遥控键:" + keyName;
        case SceneValueKind::kPercent:
        // A percentage is shown without its sign: 51 percent reads "51", just like a plain number.
        case SceneValueKind::kNumber:
            return std::to_string(v.number);
    }
    return {};
}

PlugTextPair PlugPromptText(PlugPrompt prompt) {
    // The four hold prompts share this English text; only the Chinese tells adding, removing and
    // the first and second confirmation apart.
    constexpr const char* kHold = "Press and hold 3 second";
    switch (prompt) {
        case PlugPrompt::kNone:
            return {"", ""};
        case PlugPrompt::kHoldToAdd:
            return {"请长按3秒确认添加", kHold};
        case PlugPrompt::kHoldSecondTime:
            return {"请长按3秒第二次确认", kHold};
        case PlugPrompt::kHoldToRemove:
            return {"请长按3秒确认删除", kHold};
        case PlugPrompt::kHoldFirstTime:
            return {"请长按3秒第一次确认", kHold};
        case PlugPrompt::kConfirmed:
            return {"已确认，请稍等", "Confirmed! Please wait..."};
        case PlugPrompt::kAddFailed:
            return {"添加失败，请重试", "Add failed,please retry"};
        case PlugPrompt::kRemoveFailed:
            return {"删除失败，请重试", "Remove failed,please retry"};
        case PlugPrompt::kIrReady:
            // From here on both entries hold the same text, so indexing by language still works
            // for the IR prompts.
            return {"准备就绪，请按下遥控器按键", "准备就绪，请按下遥控器按键"};
        case PlugPrompt::kIrLearned:
            return {"学习完成", "学习完成"};
        case PlugPrompt::kIrChecksumError:
            return {"校验错误，请重新学习", "校验错误，请重新学习"};
        case PlugPrompt::kIrRemoteTimeout:
            return {"等待遥控器按键超时", "等待遥控器按键超时"};
        case PlugPrompt::kIrTransmitted:
            return {"遥控按键发射成功", "遥控按键发射成功"};
        case PlugPrompt::kIrTransmitFailed:
            return {"遥控按键发射失败", "遥控按键发射失败"};
    }
    return {"", ""};
}

PlugTextPair SceneRefusalText(SceneRefusal refusal) {
    switch (refusal) {
        case SceneRefusal::kNone:
            return {"", ""};
        case SceneRefusal::kFull:
            return {"情景指令已达最大数量", "command over range"};
        case SceneRefusal::kNoPlug:
            return {"请选择一个插座", "Please select a plug"};
        case SceneRefusal::kNoKey:
            return {"请选择一个遥控键名", "Please select a remote key"};
        case SceneRefusal::kNoRow:
            return {"请选择列表项", "Please select a item"};
        // Differs from kNoRow only in the Chinese wording.
        case SceneRefusal::kNoSelection:
            return {"请先选择列表项", "Please select a item"};
        case SceneRefusal::kAlreadyFirst:
            return {"已移至首项", "Already be first"};
        case SceneRefusal::kAlreadyLast:
            return {"已移至尾项", "Already be last"};
    }
    return {"", ""};
}

PlugTextPair PlugSetTimeoutText() {
    return {"设置超时", "set timeout"};
}

}  // namespace dsptune
