/*
 * Turns the error of a failed load or save into one line for the terminal. Each overload picks a
 * phrase for what was attempted from the error's kind and hands it to one of two helpers: Failed
 * when the system gave the reason, NotAFile when the path names the wrong type of thing.
 */
#include "cli/file_errors.h"

#include "cli/console.h"
#include "cli/device_session.h"
#include "texts/file_text.h"
#include "texts/mode_file_text.h"

namespace dsptune::cli {
namespace {

std::string Failed(const char* attempt, const std::string& path, int systemError) {
    return std::string(attempt) + " " + path + ": " + SystemErrorText(systemError);
}

// The reason here is the type found at the path, so no system error number is involved; wanted
// completes the sentence with its own article, as in "a mode file".
std::string NotAFile(const char* attempt, const std::string& path, FileType type, const char* wanted) {
    return std::string(attempt) + " " + path + ": it is " + FileTypeArticle(type) + ", not " + wanted;
}

}  // namespace

std::string FileErrorText(const ModeFileError& error) {
    using Kind = ModeFileError::Kind;
    switch (error.kind) {
        case Kind::kCannotOpen:
            return Failed("cannot open", error.path, error.systemError);
        case Kind::kReadFailed:
            return Failed("cannot read", error.path, error.systemError);
        case Kind::kNotAModeFile:
            return NotAFile("cannot load", error.path, error.type, "a mode file");
        case Kind::kNotRegular:
            return NotAFile("cannot save over", error.path, error.type, "a regular file");
        // Both kinds share one wording; the system's reason tells them apart.
        case Kind::kWriteProtected:
        case Kind::kWriteFailed:
            return Failed("cannot write", error.path, error.systemError);
        // The remaining kinds take their wording from ModeFileErrorText, passed through OneLine
        // because callers print the result as a single line.
        default:
            return OneLine(ModeFileErrorText(error));
    }
}

std::string FileErrorText(const RemoteFileError& error) {
    using Kind = RemoteFileError::Kind;
    switch (error.kind) {
        case Kind::kCannotOpen:
            return Failed("cannot open", error.path, error.systemError);
        case Kind::kReadFailed:
            return Failed("cannot read", error.path, error.systemError);
        case Kind::kNotAFile:
            return NotAFile("cannot load", error.path, error.type, "a remote file");
        case Kind::kNotRegular:
            return NotAFile("cannot save over", error.path, error.type, "a regular file");
        case Kind::kWriteProtected:
        case Kind::kWriteFailed:
            return Failed("cannot write", error.path, error.systemError);
    }
    // Reached only when kind matches no case above; the text is then empty. Without a default, a
    // compiler can warn about an enumerator that has no case.
    return {};
}

}  // namespace dsptune::cli
