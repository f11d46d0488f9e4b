#pragma once
// The mirrored device state: the parameter image, the EQ block, identity, status report, machine
// settings and remote block. One per session, written by the dispatcher on the reader
// thread and read and edited by the UI; the request/reply rule of the link keeps those apart. Only the
// status report, which arrives unasked and is cleared from several threads, has a lock.
#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <span>
#include <string>

#include "core/state/image_read_tracker.h"
#include "core/state/plug_state.h"

namespace dsptune {

inline constexpr size_t kEqSetsSize = 1358;          // 16 EQ sets of 7-byte band records
inline constexpr size_t kEqBlockSize = 1422;         // working copy of image bytes 0..1421
inline constexpr size_t kRoomLevelOffset = 1358;     // eight floats
inline constexpr size_t kRoomGeometryOffset = 1390;  // 20 bytes
inline constexpr size_t kRoomGeometrySize = 20;
inline constexpr size_t kMicBassLevelOffset = 1410;  // one float
inline constexpr size_t kLocateByteOffset = 1414;
inline constexpr size_t kDspRecordsOffset = 1422;  // 232 DSP records up to 3518
inline constexpr size_t kDspRecordCount = 232;
inline constexpr size_t kIdentitySize = 60;
inline constexpr size_t kDeviceExtrasSize = 6;
inline constexpr size_t kStatusSize = 30;
inline constexpr size_t kMachineSettingsSize = 14;
inline constexpr size_t kRemoteBlockSize = 30;
inline constexpr uint32_t kSupportedProtocol = 20;

using Image = std::array<uint8_t, kImageSize>;

// The 60-byte identity record, also the header of a mode file.
class IdentityRecord {
  public:
    static constexpr size_t kModelOffset = 4, kModelField = 32;
    static constexpr size_t kMcuOffset = 36, kMcuField = 11;
    static constexpr size_t kDspOffset = 47, kDspField = 11;

    std::array<uint8_t, kIdentitySize> bytes{};

    uint32_t protocolVersion() const;  // little-endian
    void setProtocolVersion(uint32_t version);
    std::string modelName() const { return Field(kModelOffset, kModelField); }
    std::string mcuVersion() const { return Field(kMcuOffset, kMcuField); }
    std::string dspVersion() const { return Field(kDspOffset, kDspField); }
    void setModelName(const std::string& text) { SetField(kModelOffset, kModelField, text); }
    void setMcuVersion(const std::string& text) { SetField(kMcuOffset, kMcuField, text); }
    void setDspVersion(const std::string& text) { SetField(kDspOffset, kDspField, text); }

    // Start values: version 17, "Unknown", "2016-10-03", "2016-11-30".
    static IdentityRecord StartValues();

  private:
    std::string Field(size_t offset, size_t size) const;
    // Clears the field, then writes at most size - 1 characters.
    void SetField(size_t offset, size_t size, const std::string& text);
};

// The last status report: stored by the link's reader, cleared by the link and synchronisation threads
// and read by the UI, so every access takes the lock.
class StatusReport {
  public:
    using Bytes = std::array<uint8_t, kStatusSize>;

    Bytes Snapshot() const;
    uint8_t operator[](size_t index) const;
    // Stores data from byte 0, clipped to the report.
    void Store(std::span<const uint8_t> data);
    void Set(size_t index, uint8_t value);
    void Clear();

  private:
    mutable std::mutex lock_;
    Bytes bytes_{};
};

// The converter ids of the processor's inputs and outputs, as the channel editor last copied them from
// the status report; the device information box shows their names.
struct ConverterIds {
    uint8_t mic = 0;    // status byte 16
    uint8_t music = 0;  // byte 22
    uint8_t ch12 = 0;   // byte 20
    uint8_t ch34 = 0;   // byte 19
    uint8_t ch56 = 0;   // byte 18
    uint8_t ch78 = 0;   // byte 17

    // The ids of the last status report.
    static ConverterIds FromStatus(const StatusReport& status);
};

struct DeviceState {
    Image image{};
    std::array<uint8_t, kEqBlockSize> eqBlock{};
    IdentityRecord identity;
    std::array<uint8_t, kDeviceExtrasSize> extras{};  // opcode 127 message bytes 4..9
    StatusReport status;
    std::atomic<int> pitchDisplay{0};  // music pitch display value, -5..+5
    std::array<uint8_t, kMachineSettingsSize> machineApplied{};
    std::array<uint8_t, kMachineSettingsSize> machineEdited{};
    std::array<uint8_t, kRemoteBlockSize> remote{};
    ImageReadTracker imageRead;  // the running full read's staging copy of the image
    ConverterIds converters;
};

// Machine settings bytes 5 and 6: the maximum microphone and music volumes.
inline constexpr size_t kMaxMicVolumeByte = 5;
inline constexpr size_t kMaxMusicVolumeByte = 6;

}  // namespace dsptune
