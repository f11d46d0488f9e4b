/*
 * Works out which channels an edit reaches. A channel's role is read from its shadow, mapped to a
 * speaker pair and checked against that pair's link flag; if the flag is on, all channels are
 * scanned for roles of the same pair. Nothing is cached, so a role change takes effect at the next
 * call.
 */
#include "core/output/channel_links.h"

#include "core/output/output_channel.h"
#include "core/state/session.h"

namespace dsptune {

ChannelLinks ChannelLinks::FromOption(std::span<const uint8_t> option) {
    if (option.size() < 3) return {};
    // Any non-zero byte counts as on.
    return {option[0] != 0, option[1] != 0, option[2] != 0};
}

std::array<uint8_t, ChannelLinks::kOptionSize> ChannelLinks::ToOption() const {
    // Bytes 3 to 7 are written as zero, whatever the value given to FromOption held there.
    return {uint8_t(front), uint8_t(side), uint8_t(back), 0, 0, 0, 0, 0};
}

bool& ChannelLinks::operator[](RolePair pair) {
    return pair == RolePair::kFront ? front : pair == RolePair::kSide ? side : back;
}

bool ChannelLinks::operator[](RolePair pair) const {
    return pair == RolePair::kFront ? front : pair == RolePair::kSide ? side : back;
}

// Leaves pair unassigned when it returns false, so callers must test the result before using it.
bool PairOfRole(int role, RolePair& pair) {
    switch (role) {
        case kRoleFrontLeft:
        case kRoleFrontRight:
            pair = RolePair::kFront;
            return true;
        case kRoleSideLeft:
        case kRoleSideRight:
            pair = RolePair::kSide;
            return true;
        case kRoleBackLeft:
        case kRoleBackRight:
            pair = RolePair::kBack;
            return true;
        default:
            return false;
    }
}

int ChannelRoleOf(const Session& session, int channel) {
    return int(session.shadows.Get(OutputModule(channel), output_address::kRole));
}

std::vector<int> PairChannels(const Session& session, RolePair pair) {
    std::vector<int> channels;
    for (int ch = 0; ch < kOutputChannelCount; ++ch) {
        RolePair own;
        // The order of the tests matters: own has no value unless PairOfRole succeeded.
        if (PairOfRole(ChannelRoleOf(session, ch), own) && own == pair) channels.push_back(ch);
    }
    return channels;
}

std::vector<int> LinkedChannels(const Session& session, int channel, const ChannelLinks& links) {
    if (!IsOutputChannel(channel)) return {};
    RolePair pair;
    if (!PairOfRole(ChannelRoleOf(session, channel), pair) || !links[pair]) return {channel};
    // Roles may repeat: if channels 0 and 4 are front left and 1 is front right, each of them
    // yields {0, 1, 4}.
    return PairChannels(session, pair);  // holds the channel itself
}

}  // namespace dsptune
