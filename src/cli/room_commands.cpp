// dsptune-cli room ...: the room model of the speaker placement page. Positions are clamped into the
// room the processor holds, as the page clamps what is typed.
#include <algorithm>
#include <iterator>

#include "cli/device_command.h"
#include "cli/setting_command.h"
#include "core/output/channel_links.h"
#include "core/output/output_channel.h"
#include "core/output/room.h"
#include "core/state/session.h"

namespace dsptune::cli {
namespace {

// Half of the largest room, 10 / 2.0 = 5.0 m, because positions count from the middle in both
// directions. This is a first limit for typed values; the real room may be smaller.
constexpr double kMaxHalfRoom = kRoomSizeMax / 2.0;
constexpr const char* kPositionRange = "X and Y are -5.0..+5.0 m (clamped into the room)";

// Leaves x and y untouched unless both texts are numbers within the limit, so a caller never sees
// half a point.
bool ParsePoint(const std::string& xText, const std::string& yText, float& x, float& y) {
    double xValue = 0, yValue = 0;
    if (!ParseNumber(xText, xValue) || !ParseNumber(yText, yValue) || std::abs(xValue) > kMaxHalfRoom ||
        std::abs(yValue) > kMaxHalfRoom)
        return false;
    x = float(xValue);
    y = float(yValue);
    return true;
}

std::string ParseSize(const Args& values, SessionWrite& write) {
    long width = 0, length = 0;
    if (values.size() != 2 || !ParseInteger(values[0], kRoomSizeMin, kRoomSizeMax, width) ||
        !ParseInteger(values[1], kRoomSizeMin, kRoomSizeMax, length))
        return "size is W L, whole metres 1..10";
    // Runs later, once the processor's state has been read, so the numbers are captured by value;
    // the locals are gone by then.
    write = [width, length](Session& s) { ResizeRoom(s, int(width), int(length)); };
    return {};
}

std::string ParseListener(const Args& values, SessionWrite& write) {
    float x = 0, y = 0;
    if (values.size() != 2 || !ParsePoint(values[0], values[1], x, y))
        return std::string("listener is X Y; ") + kPositionRange;
    // The room size is known only after the read, so the clamping happens here and not while
    // parsing: 4.5 passes the check above and is then pulled inside if the processor's room is 6 m
    // wide. The captures are const, hence the copies that ClampIntoRoom can change.
    write = [x, y](Session& s) {
        float cx = x, cy = y;
        ClampIntoRoom(s.working.room, cx, cy);
        MoveListener(s, cx, cy);
    };
    return {};
}

std::string ParseSpeaker(const Args& values, SessionWrite& write) {
    const std::string usage = std::string("speaker is L|CEN|R|SBL|SUB|SBR|SL|SR X Y; ") + kPositionRange;
    float x = 0, y = 0;
    if (values.size() != 3 || !ParsePoint(values[1], values[2], x, y)) return usage;
    // The match is exact, including case, and the position in kSpeakerNames is the speaker number
    // handed to MoveSpeaker.
    const auto name = std::find(kSpeakerNames.begin(), kSpeakerNames.end(), values[0]);
    if (name == kSpeakerNames.end()) return usage;
    const int speaker = int(name - kSpeakerNames.begin());
    write = [speaker, x, y](Session& s) {
        float cx = x, cy = y;
        ClampIntoRoom(s.working.room, cx, cy);
        MoveSpeaker(s, speaker, cx, cy);
    };
    return {};
}

std::string ParseReset(const Args& values, SessionWrite& write) {
    if (!values.empty()) return "reset takes no value";
    // ResetRoom already has the shape of a SessionWrite and needs no lambda.
    write = ResetRoom;
    return {};
}

// The speaker of a channel is its role; none stops locating.
std::string ParseLocate(const Args& values, SessionWrite& write) {
    long channel = 0;
    if (values.size() == 1 && values[0] == "none") {
        write = [](Session& s) { LocateSpeaker(s, kNoRole); };
        return {};
    }
    if (values.size() != 1 || !ParseInteger(values[0], 1, kOutputChannelCount, channel))
        return "locate is CH 1..8 or none";
    // CH counts from 1 but the session from 0, so channel 3 asks for the role at index 2. The role
    // is looked up when the write runs, since it depends on the state read from the processor.
    write = [channel](Session& s) { LocateSpeaker(s, ChannelRoleOf(s, int(channel) - 1)); };
    return {};
}

// Ties an action word to its parser. A new action needs a row in kActions and a mention in the
// usage text of ParseRoom.
struct RoomAction {
    const char* name;
    std::string (*parse)(const Args& values, SessionWrite& write);
};

constexpr RoomAction kActions[] = {{"size", ParseSize},
                                   {"listener", ParseListener},
                                   {"speaker", ParseSpeaker},
                                   {"reset", ParseReset},
                                   {"locate", ParseLocate}};

std::string ParseRoom(const Args& args, SessionWrite& write) {
    if (args.empty()) return "expected size, listener, speaker, reset or locate (try --help)";
    const auto action = std::find_if(std::begin(kActions), std::end(kActions),
                                     [&](const RoomAction& a) { return args[0] == a.name; });
    if (action == std::end(kActions)) return "unknown action '" + args[0] + "' (try --help)";
    // The parser gets the arguments without the action word, so its values start at index 0.
    return action->parse(Args(args.begin() + 1, args.end()), write);
}

}  // namespace

int RunRoom(const Args& args) {
    return RunSettingCommand("room", args, ParseRoom);
}

}  // namespace dsptune::cli
