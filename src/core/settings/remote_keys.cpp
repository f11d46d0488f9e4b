/*
 * Holds the fixed table of remote keys and looks a key up by its number or by its English caption.
 * Both lookups return pointers into the one static table, so a result stays valid while the
 * program runs and is never to be freed, and callers have to test it for nullptr.
 */
#include "core/settings/remote_keys.h"

#include <algorithm>
#include <cctype>

namespace dsptune {

const std::array<RemoteKey, kRemoteKeyCount>& RemoteKeys() {
    // The rows must stay in number order without gaps, since FindRemoteKey computes the row from
    // the number. In each pair index 0 is Chinese and index 1 English.
    static const std::array<RemoteKey, kRemoteKeyCount> keys{{
        {1, {"电源开关", "Power"}, {"您正在学习的键：电源开关", "Learning key:Power"}},
        {2, {"Android主页", "Home"}, {"您正在学习的键：Android主页", "Learning key:Android Home"}},
        {3, {"输入选择", "Input"}, {"您正在学习的键：输入选择", "Learning key:Input"}},
        {4, {"向上选择", "Up"}, {"您正在学习的键：向上选择", "Learning key:Up"}},
        {5, {"向下选择", "Down"}, {"您正在学习的键：向下选择", "Learning key:Down"}},
        {6, {"向左选择", "Left"}, {"您正在学习的键：向左选择", "Learning key:Left"}},
        {7, {"向右选择", "Right"}, {"您正在学习的键：向右选择", "Learning key:Rgith"}},
        {8, {"确认/进入", "OK/Enter"}, {"您正在学习的键：确认/进入", "Learning key:OK/Enter"}},
        {9, {"Android菜单", "Menu"}, {"您正在学习的键：Android菜单", "Learning key:Android Menu"}},
        {10, {"静音", "Mute"}, {"您正在学习的键：静音", "Learning key:Mute"}},
        {11, {"取消/返回", "Esc"}, {"您正在学习的键：返回/取消", "Learning key:Back/Esc"}},
        {12, {"话筒音量+", "Mic Vol+"}, {"您正在学习的键：话筒音量+", "Learning key:Mic Vol+"}},
        {13, {"话筒音量-", "Mic Vol-"}, {"您正在学习的键：话筒音量-", "Learning key:Mic Vol-"}},
        {14, {"效果音量+", "Effect Vol+"}, {"您正在学习的键：效果音量+", "Learning key:Effect Vol+"}},
        {15, {"效果音量-", "Effect Vol-"}, {"您正在学习的键：效果音量-", "Learning key:Effect Vol-"}},
        {16, {"音乐音量+", "Music Vol+"}, {"您正在学习的键：音乐音量+", "Learning key:Music Vol+"}},
        {17, {"音乐音量-", "Music Vol-"}, {"您正在学习的键：音乐音量-", "Learning key:Music Vol-"}},
        {18, {"录音", "Record"}, {"您正在学习的键：录音", "Learning key:Record"}},
        {19, {"模式一", "Mode1"}, {"您正在学习的键：模式一", "Learning key:Mode1"}},
        {20, {"模式二", "Mode2"}, {"您正在学习的键：模式二", "Learning key:Mode2"}},
        {21, {"模式三", "Mode3"}, {"您正在学习的键：模式三", "Learning key:Mode3"}},
        {22, {"模式四", "Mode4"}, {"您正在学习的键：模式四", "Learning key:Mode4"}},
        {23, {"升调", "UP Tone"}, {"您正在学习的键：升调", "Learning key:Up tone"}},
        {24, {"原调", "Org Tone"}, {"您正在学习的键：原调", "Learning key:Original tone"}},
        {25, {"降调", "Down Tone"}, {"您正在学习的键：降调", "Learning key:Down tone"}},
    }};
    return keys;
}

const RemoteKey* FindRemoteKey(int number) {
    // Checked first because operator[] checks nothing and a number of 0 would turn into a huge
    // size_t index.
    if (number < 1 || number > kRemoteKeyCount) return nullptr;
    return &RemoteKeys()[size_t(number - 1)];
}

const RemoteKey* FindRemoteKeyByCaption(std::string_view english) {
    const auto same = [](char a, char b) {
        // tolower is undefined for negative values other than EOF, and a char above 0x7F may be
        // negative, hence the casts.
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    // The whole caption has to match: "mic vol+" finds key 12, "mic vol" finds nothing. The
    // English captions all differ, so the first match is the only one.
    for (const RemoteKey& key : RemoteKeys())
        if (std::ranges::equal(english, std::string_view(key.caption[1]), same)) return &key;
    return nullptr;
}

}  // namespace dsptune
