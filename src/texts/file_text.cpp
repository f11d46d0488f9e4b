/*
 * Supplies two wordings that longer file error messages embed: a file type as a noun with its
 * article, and the write-protected sentence around a path.
 */
#include "texts/file_text.h"

namespace dsptune {

const char* FileTypeArticle(FileType type) {
    switch (type) {
        case FileType::kRegular:
            return "a regular file";
        case FileType::kDirectory:
            return "a directory";
        case FileType::kFifo:
            return "a FIFO";
        case FileType::kCharacterDevice:
            return "a character device";
        case FileType::kBlockDevice:
            return "a block device";
        case FileType::kSocket:
            return "a socket";
        case FileType::kOther:
            break;
    }
    // Also catches a value outside the enum, so the sentence around it stays complete.
    return "a special file";
}

std::string WriteProtectedText(const std::string& path) {
    return "Can't write to file:\n" + path + "\nProbaby it is write protected.";
}

}  // namespace dsptune
