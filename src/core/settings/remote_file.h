#pragma once
// Remote files (.remo): the 30 bytes of the remote block in block order, nothing before or after.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/dsp/expected.h"
#include "core/state/device_state.h"
#include "core/state/regular_file.h"

namespace dsptune {

using RemoteBlock = std::array<uint8_t, kRemoteBlockSize>;

inline constexpr char kRemoteFileExtension[] = "remo";

// Why a remote file could not be loaded or saved.
struct RemoteFileError {
    enum class Kind {
        kCannotOpen,      // load: the file could not be found or opened (systemError)
        kReadFailed,      // load: reading failed (systemError)
        kNotAFile,        // load: the path names no regular file (type); it is never opened
        kNotRegular,      // save: the target is no regular file (type); it is kept
        kWriteProtected,  // save: the existing target may not be written (systemError); it is kept
        kWriteFailed,     // save: a step of the write failed (systemError); the target is kept
    };
    Kind kind;
    std::string path;
    int systemError = 0;                 // errno, where the system gave one
    FileType type = FileType::kRegular;  // kNotAFile, kNotRegular: what the path names

    bool operator==(const RemoteFileError&) const = default;
};

// The path with the extension of its file name made "remo" ("keys.txt" and "keys" become "keys.remo";
// "keys.REMO" stays).
std::string WithRemoteExtension(const std::string& path);

// Reads up to 30 bytes into the block's first bytes: a shorter file changes only the bytes it holds,
// a longer one gives its first 30. Returns how many bytes were taken; on failure the block is untouched.
Expected<size_t, RemoteFileError> LoadRemoteFile(RemoteBlock& block, const std::string& path);

// Writes the 30 bytes. The file replaces the target only when complete (ReplaceRegularFile); a
// write-protected target, or one that is not a regular file, is refused and kept.
Expected<void, RemoteFileError> SaveRemoteFile(const RemoteBlock& block, const std::string& path);

}  // namespace dsptune
