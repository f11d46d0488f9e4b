#pragma once
// Mode files: the 60-byte identity record followed by the 3518-byte parameter image (3578 bytes).
#include <string>

#include "core/state/device_state.h"

namespace dsptune {

class Session;

inline constexpr size_t kModeFileSize = 60 + 3518;

// Reads a mode file into the session's parameter image, clamps the input source to the connected model and
// decodes the image. Returns 1 on success, 0 otherwise; on failure the image is untouched and *error
// (when given) holds the text to show — empty for a file of another version, which the caller reports
// as "Mode file version not support!". Refused with their own texts: what is not a regular file (never
// opened, so a FIFO cannot block), a file shorter or longer than a mode file, and one whose DSP records
// do not end exactly at the end of the image. The file's own identity header is returned in *header
// when given; it is informational and does not replace the connected device's identity.
int LoadModeFile(Session& session, const std::string& path, std::string* error = nullptr,
                 IdentityRecord* header = nullptr);
// Whether LoadModeFile would accept the file, without touching the image; *error as for LoadModeFile.
bool CheckModeFile(const std::string& path, std::string* error = nullptr);

// Writes identity and image, with the EQ block in the image's first bytes, and on success copies the
// EQ block into the image. The file replaces the target only when complete (ReplaceRegularFile), so a
// failed save never leaves a truncated preset; a write-protected target, or one that is not a regular
// file, is refused and kept. Saving through a symbolic link writes the file it names. Returns 1 on
// success, 0 otherwise with the text to show in *error.
int SaveModeFile(DeviceState& device, const std::string& path, std::string* error = nullptr);

}  // namespace dsptune
