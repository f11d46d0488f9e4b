#pragma once
// The 25 functions of the learnable remote control: key number k (1..25) is remote block byte k and
// the function button with control id 1598 + k. Captions and learning texts are Chinese/English pairs.
#include <array>
#include <string_view>

namespace dsptune {

inline constexpr int kRemoteKeyCount = 25;
inline constexpr int kRemoteKeyControlBase = 1598;

struct RemoteKey {
    int number;                           // 1..25
    std::array<const char*, 2> caption;   // the function button
    std::array<const char*, 2> learning;  // the learn dialog's line while the key is awaited
    int control() const { return kRemoteKeyControlBase + number; }
};

const std::array<RemoteKey, kRemoteKeyCount>& RemoteKeys();

// The key with this number, nullptr outside 1..25.
const RemoteKey* FindRemoteKey(int number);
// The key whose English caption this is, ignoring case ("mic vol+"); nullptr for none.
const RemoteKey* FindRemoteKeyByCaption(std::string_view english);

}  // namespace dsptune
