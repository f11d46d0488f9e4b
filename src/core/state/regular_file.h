#pragma once
// Reading and replacing files that must be regular files. Anything else at the path (a directory, a
// FIFO, a device node) is never opened or replaced, only named. Paths are UTF-8; error codes are the
// system's own (errno, or GetLastError on Windows).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace dsptune {

// What a path names.
enum class FileType { kRegular, kDirectory, kFifo, kCharacterDevice, kBlockDevice, kSocket, kOther };

struct FileRead {
    std::vector<uint8_t> bytes;          // at most the limit asked for
    uintmax_t size = 0;                  // the file's size when it was opened
    int openError = 0;                   // why the file could not be found or opened
    int readError = 0;                   // why reading failed
    FileType type = FileType::kRegular;  // what the path names; nothing is read unless a regular file
};

// Up to limit bytes of the regular file at path, following symbolic links. The path is checked
// before it is opened and opened without blocking, so a FIFO or a device cannot stall the read.
FileRead ReadRegularFile(const std::string& path, size_t limit);

struct FileWrite {
    int error = 0;                       // the error of the step that failed
    FileType type = FileType::kRegular;  // what the target is; nothing is written unless a regular file
    bool writeProtected = false;         // the existing target may not be written (error says why)
};

// Writes bytes to the regular file at path, or creates it. A symbolic link is followed to the file it
// names, which is replaced and the link kept. The bytes go to a new file of an unpredictable name in
// that file's folder, created exclusively so that nothing already there is followed or replaced, and
// synced to disk before it is renamed over the target; the target's permissions are kept. A target
// that may not be written is refused (writeProtected; EACCES when its write bits are clear, on Windows
// ERROR_ACCESS_DENIED when it is read-only) and kept, and a failed write leaves it as it was. On
// Windows the new file takes the old one's place with ReplaceFileW, which keeps its attributes and
// security.
FileWrite ReplaceRegularFile(const std::string& path, std::span<const uint8_t> bytes);

}  // namespace dsptune
