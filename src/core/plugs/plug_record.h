#pragma once
// One plug record of the plug memory: kind (1 switch, 2 dimmer, 0 none), three zero bytes and the name
// as 12 UTF-16LE code units, NUL-terminated, so at most 11 of them.
#include <cstdint>
#include <string>

#include "core/state/plug_state.h"

namespace dsptune {

enum class PlugKind : uint8_t { kNone = 0, kSwitch = 1, kDimmer = 2 };

inline constexpr size_t kPlugNameUnits = 11;  // UTF-16 code units a name keeps

struct PlugRecord {
    uint8_t kind = 0;  // a PlugKind, or whatever the processor's memory holds
    std::u16string name;

    PlugKind plugKind() const { return PlugKind(kind); }
    bool operator==(const PlugRecord&) const = default;
};

PlugRecordBytes EncodePlugRecord(const PlugRecord& record);  // the name cut to its first 11 units
PlugRecord DecodePlugRecord(const PlugRecordBytes& bytes);   // the name up to its first NUL

// The record of node on the PC's mirror.
PlugRecord MirroredPlugRecord(const PlugState& plugs, int node);

// UTF-8 <-> UTF-16 for names typed or printed as UTF-8 (the CLI). Invalid sequences become U+FFFD.
std::u16string Utf16FromUtf8(const std::string& text);
std::string Utf8FromUtf16(const std::u16string& text);

}  // namespace dsptune
