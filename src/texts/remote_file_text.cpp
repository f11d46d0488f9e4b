/*
 * Maps a remote file error to the English message for its kind, with the file type and
 * write-protected wordings taken from file_text.
 */
#include "texts/remote_file_text.h"

#include <system_error>

#include "texts/file_text.h"

namespace dsptune {

std::string RemoteFileErrorText(const RemoteFileError& error) {
    using Kind = RemoteFileError::Kind;
    const std::string& path = error.path;
    switch (error.kind) {
        case Kind::kCannotOpen:
            return WriteProtectedText(path);
        case Kind::kReadFailed:
            return "Can't read " + path + ": " + std::system_category().message(error.systemError);
        case Kind::kNotAFile:
            return "Can't load " + path + ": it is " + FileTypeArticle(error.type) + ", not a remote file";
        case Kind::kNotRegular:
            return "Can't save over " + path + ": it is " + FileTypeArticle(error.type) +
                   ", not a regular file";
        // Both write failures give the bare error number before the shared sentence; a failed read
        // gives the system's message instead.
        case Kind::kWriteProtected:
        case Kind::kWriteFailed:
            return "Errcode=" + std::to_string(error.systemError) + "," + WriteProtectedText(path);
    }
    return {};
}

}  // namespace dsptune
