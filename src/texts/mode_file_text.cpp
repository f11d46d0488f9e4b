/*
 * Maps a mode file error to the English message for its kind, borrowing the file type and
 * write-protected wordings from file_text. Each kind reads only the error fields it needs, such as
 * size, offset or systemError.
 */
#include "texts/mode_file_text.h"

#include <system_error>

#include "texts/file_text.h"

namespace dsptune {

std::string ModeFileErrorText(const ModeFileError& error) {
    using Kind = ModeFileError::Kind;
    const std::string& path = error.path;
    switch (error.kind) {
        case Kind::kCannotOpen:
            return WriteProtectedText(path);
        case Kind::kReadFailed:
            return "Can't read " + path + ": " + std::system_category().message(error.systemError);
        case Kind::kNotAModeFile:
            return "Can't load " + path + ": it is " + FileTypeArticle(error.type) + ", not a mode file";
        case Kind::kVersion:
            return kModeFileVersionNotSupported;
        case Kind::kTruncated:
            return "Mode file is truncated: " + std::to_string(error.size) + " of " +
                   std::to_string(kModeFileSize) + " bytes:\n" + path;
        case Kind::kTooLong:
            return "Mode file is too long: " + std::to_string(error.size) + " bytes, a mode file has " +
                   std::to_string(kModeFileSize) + ": " + path;
        case Kind::kDamaged:
            // The offset counts from the start of the image, which follows kIdentitySize bytes of
            // identity in the file. Both positions are given, so offset 0 is file byte
            // kIdentitySize.
            return "Mode file is damaged: its parameter records break at image offset " +
                   std::to_string(error.offset) + " (file byte " +
                   std::to_string(kIdentitySize + error.offset) + "): " + path;
        case Kind::kNotRegular:
            return "Can't save over " + path + ": it is " + FileTypeArticle(error.type) +
                   ", not a regular file";
        // Shows the bare error number, such as "Errcode=13,", whereas a failed read spells out the
        // system's message.
        case Kind::kWriteProtected:
        case Kind::kWriteFailed:
            return "Errcode=" + std::to_string(error.systemError) + "," + WriteProtectedText(path);
    }
    return {};
}

}  // namespace dsptune
