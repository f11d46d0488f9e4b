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
// as "Mode file version not support!". The file's own identity header is returned in *header when
// given; it is informational and does not replace the connected device's identity.
int LoadModeFile(Session& session, const std::string& path, std::string* error = nullptr,
                 IdentityRecord* header = nullptr);
// Whether LoadModeFile would accept the file, without touching the image; *error as for LoadModeFile.
bool CheckModeFile(const std::string& path, std::string* error = nullptr);

// Copies the EQ block into the image and writes identity and image. The bytes go to a temporary file
// beside the target that replaces it only when complete, so a failed save never leaves a truncated
// preset; a write-protected target is refused and kept. Returns 1 on success, 0 otherwise with the
// text to show in *error.
int SaveModeFile(DeviceState& device, const std::string& path, std::string* error = nullptr);

}  // namespace dsptune
