#pragma once
// Which output channels an edit reaches: the link flags of the three speaker pairs and the linked set
// of a channel.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace dsptune {

class Session;

// The speaker pairs that can be linked: FL+FR (roles 0, 1), SL+SR (2, 3), SBL+SBR (6, 7).
enum class RolePair { kFront, kSide, kBack };

// The three link flags. The editor keeps them as the first three bytes of its 8-byte settings value
// (01 01 01 00 00 00 00 00 when absent); the CLI's --linked is all three on.
struct ChannelLinks {
    static constexpr size_t kOptionSize = 8;

    bool front = true;
    bool side = true;
    bool back = true;

    // From the stored value; a value shorter than three bytes counts as absent (all on).
    static ChannelLinks FromOption(std::span<const uint8_t> option);
    std::array<uint8_t, kOptionSize> ToOption() const;

    bool& operator[](RolePair pair);
    bool operator[](RolePair pair) const;
    bool operator==(const ChannelLinks&) const = default;
};

// The pair a role belongs to; none for SUB, CEN and any value outside 0..7.
bool PairOfRole(int role, RolePair& pair);

// The role of output channel 0..7 (its shadow at address 16).
int ChannelRoleOf(const Session& session, int channel);

// The channel itself, plus, when its role belongs to a pair whose flag is on, every channel whose role
// is either role of that pair; in channel order. SUB and CEN never add channels. Empty for a channel
// outside 0..7.
std::vector<int> LinkedChannels(const Session& session, int channel, const ChannelLinks& links);

// The channels, in channel order, whose role is in the pair (what a link box gathers when checked).
std::vector<int> PairChannels(const Session& session, RolePair pair);

}  // namespace dsptune
