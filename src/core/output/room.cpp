#include "core/output/room.h"

#include <algorithm>

#include "core/dsp/bytes.h"
#include "core/link/opcodes.h"
#include "core/link/senders.h"
#include "core/output/channel_links.h"
#include "core/output/output_channel.h"
#include "core/state/parameter_table.h"
#include "core/state/session.h"

namespace dsptune {

namespace {

constexpr size_t kRoomLevelBlockSize = kRoomGeometryOffset - kRoomLevelOffset;  // eight floats
constexpr uint8_t kLocateModule = 4, kLocateAddress = 38;

void SendEqBlockBytes(Session& session, size_t offset, size_t length) {
    WriteBlock(session.transport(), op::kEqBlockWrite, uint8_t(offset >> 8), uint8_t(offset), uint8_t(length),
               &session.device.eqBlock[offset]);
}

// Block entry, the whole block, then the level pair record of the channel.
void WriteChannelRoomLevel(Session& session, int channel, float levelDb) {
    PutFloat(&session.device.eqBlock[kRoomLevelOffset + 4 * size_t(channel)], levelDb);
    SendEqBlockBytes(session, kRoomLevelOffset, kRoomLevelBlockSize);
    const auto words = LevelPairRecord(levelDb, kChannelPairWord2, kChannelPairWord3);
    WriteDspBlock(session, OutputModule(channel), output_address::kLevelPair, words.data(), words.size());
}

}  // namespace

int WriteRoomLevel(Session& session, int speaker, float levelDb) {
    if (speaker < 0 || speaker >= kSpeakerCount) return -1;
    for (int ch = 0; ch < kOutputChannelCount; ++ch) {
        if (ChannelRoleOf(session, ch) != kSpeakerRoles[size_t(speaker)]) continue;
        WriteChannelRoomLevel(session, ch, levelDb);
        return ch;
    }
    return -1;
}

void WriteRoomGeometry(Session& session) {
    const auto record = EncodeRoomGeometry(session.working.room);
    std::copy(record.begin(), record.end(), session.device.eqBlock.begin() + kRoomGeometryOffset);
    SendEqBlockBytes(session, kRoomGeometryOffset, kRoomGeometrySize);
}

void ResetRoom(Session& session) {
    for (int ch = 0; ch < kOutputChannelCount; ++ch) WriteChannelRoomLevel(session, ch, 0.0f);
    std::copy(kDefaultRoomGeometry.begin(), kDefaultRoomGeometry.end(),
              session.device.eqBlock.begin() + kRoomGeometryOffset);
    session.working.room = DecodeRoomGeometry(kDefaultRoomGeometry.data());
    SendEqBlockBytes(session, kRoomGeometryOffset, kRoomGeometrySize);
}

void LocateSpeaker(Session& session, int role) {
    if (role < 0 || role > kNoRole) return;
    session.device.eqBlock[kLocateByteOffset] = uint8_t(role);
    SendEqBlockBytes(session, kLocateByteOffset, 1);
    const uint32_t word = uint8_t(role);
    WriteDspBlock(session, kLocateModule, kLocateAddress, &word, 1);
}

void ClampIntoRoom(const RoomGeometry& room, float& x, float& y) {
    const float halfWidth = float(room.width) / 2, halfLength = float(room.length) / 2;
    x = std::clamp(x, -halfWidth, halfWidth);
    y = std::clamp(y, -halfLength, halfLength);
}

void MoveSpeaker(Session& session, int speaker, float x, float y) {
    if (speaker < 0 || speaker >= kSpeakerCount) return;
    RoomGeometry& room = session.working.room;
    room.speakerX[size_t(speaker)] = x;
    room.speakerY[size_t(speaker)] = y;
    WriteRoomGeometry(session);
    WriteRoomLevel(session, speaker, RoomLevel(room, speaker));
}

void MoveListener(Session& session, float x, float y) {
    RoomGeometry& room = session.working.room;
    room.listenerX = x;
    room.listenerY = y;
    WriteRoomGeometry(session);
    for (int k = 0; k < kSpeakerCount; ++k) WriteRoomLevel(session, k, RoomLevel(room, k));
}

void CenterListener(Session& session) {
    session.working.room.listenerX = 0;
    WriteRoomGeometry(session);
    MoveListener(session, 0, 0);
}

void ResizeRoom(Session& session, int width, int length) {
    session.working.room.width = std::clamp(width, kRoomSizeMin, kRoomSizeMax);
    session.working.room.length = std::clamp(length, kRoomSizeMin, kRoomSizeMax);
    WriteRoomGeometry(session);
}

float RoomLevelOf(const Session& session, int channel) {
    return GetFloat(&session.device.eqBlock[kRoomLevelOffset + 4 * size_t(channel)]);
}

int LocatedRole(const Session& session) {
    return session.device.eqBlock[kLocateByteOffset];
}

}  // namespace dsptune
