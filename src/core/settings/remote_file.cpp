/*
 * Moves the remote block between memory and disk and settles the extension of its file name.
 * Loading and saving leave the file access to ReadRegularFile and ReplaceRegularFile and turn
 * their results into a RemoteFileError, looking at the file type before any error number.
 */
#include "core/settings/remote_file.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "core/platform/utf8_path.h"

namespace dsptune {
namespace {

bool IsRemoteExtension(const std::string& extension) {
    // The dot is part of what path::extension() returns. Only the file's side is lowered in the
    // comparison, so kRemoteFileExtension has to stay in lower case.
    const std::string wanted = std::string(".") + kRemoteFileExtension;
    return std::ranges::equal(extension, wanted,
                              [](char a, char b) { return std::tolower((unsigned char)a) == b; });
}

}  // namespace

std::string WithRemoteExtension(const std::string& path) {
    std::filesystem::path named = PathFromUtf8(path);
    if (IsRemoteExtension(Utf8FromPath(named.extension()))) return path;
    // Whatever follows the last dot is taken as the extension, so "keys.v2" becomes "keys.remo".
    named.replace_extension(kRemoteFileExtension);
    return Utf8FromPath(named);
}

Expected<size_t, RemoteFileError> LoadRemoteFile(RemoteBlock& block, const std::string& path) {
    using Kind = RemoteFileError::Kind;
    const FileRead file = ReadRegularFile(path, block.size());
    if (file.type != FileType::kRegular)
        return RemoteFileError{.kind = Kind::kNotAFile, .path = path, .type = file.type};
    if (file.openError)
        return RemoteFileError{.kind = Kind::kCannotOpen, .path = path, .systemError = file.openError};
    if (file.readError)
        return RemoteFileError{.kind = Kind::kReadFailed, .path = path, .systemError = file.readError};
    // The copy has no bound of its own; it relies on the limit of block.size() given to
    // ReadRegularFile.
    std::ranges::copy(file.bytes, block.begin());
    return file.bytes.size();
}

Expected<void, RemoteFileError> SaveRemoteFile(const RemoteBlock& block, const std::string& path) {
    using Kind = RemoteFileError::Kind;
    const FileWrite written = ReplaceRegularFile(path, block);
    if (written.type != FileType::kRegular)
        return RemoteFileError{.kind = Kind::kNotRegular, .path = path, .type = written.type};
    // Tested before the general error, because both cases carry written.error.
    if (written.writeProtected)
        return RemoteFileError{.kind = Kind::kWriteProtected, .path = path, .systemError = written.error};
    if (written.error)
        return RemoteFileError{.kind = Kind::kWriteFailed, .path = path, .systemError = written.error};
    return {};
}

}  // namespace dsptune
