#pragma once
// Mode files: the 60-byte identity record followed by the 3518-byte parameter image (3578 bytes).
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/dsp/expected.h"
#include "core/state/device_state.h"
#include "core/state/regular_file.h"

namespace dsptune {

class Session;

inline constexpr size_t kModeFileSize = 60 + 3518;

// Why a mode file could not be loaded or saved.
struct ModeFileError {
    enum class Kind {
        kCannotOpen,      // load: the file could not be found or opened (systemError)
        kReadFailed,      // load: reading failed (systemError)
        kNotAModeFile,    // load: the path names no regular file (type); it is never opened
        kVersion,         // load: the header carries another protocol version
        kTruncated,       // load: size bytes, fewer than kModeFileSize
        kTooLong,         // load: size bytes, more than kModeFileSize
        kDamaged,         // load: the DSP records break at image offset `offset` instead of its end
        kNotRegular,      // save: the target is no regular file (type); it is kept
        kWriteProtected,  // save: the existing target may not be written (systemError); it is kept
        kWriteFailed,     // save: a step of the write failed (systemError); the target is kept
    };
    Kind kind;
    std::string path;
    int systemError = 0;                 // errno, where the system gave one
    uintmax_t size = 0;                  // kTruncated, kTooLong, kDamaged: the file's size in bytes
    size_t offset = 0;                   // kDamaged: the image offset where the records break
    FileType type = FileType::kRegular;  // kNotAModeFile, kNotRegular: what the path names

    bool operator==(const ModeFileError&) const = default;
};

using ModeFileResult = Expected<void, ModeFileError>;

// Reads a mode file into the session's parameter image, clamps the input source to the connected model
// and decodes the image. Returns the file's own identity header, which is informational and does not
// replace the connected device's identity; on failure the image is untouched. Refused: what is not a
// regular file (never opened, so a FIFO cannot block), a file of another version, a file shorter or
// longer than a mode file, and one whose DSP records do not end exactly at the end of the image.
Expected<IdentityRecord, ModeFileError> LoadModeFile(Session& session, const std::string& path);
// Whether LoadModeFile would accept the file, without touching the image; its failure as LoadModeFile's.
ModeFileResult CheckModeFile(const std::string& path);

// Writes identity and image, with the EQ block in the image's first bytes, and on success copies the
// EQ block into the image. The file replaces the target only when complete (ReplaceRegularFile), so a
// failed save never leaves a truncated preset; a write-protected target, or one that is not a regular
// file, is refused and kept. Saving through a symbolic link writes the file it names.
ModeFileResult SaveModeFile(DeviceState& device, const std::string& path);

}  // namespace dsptune
