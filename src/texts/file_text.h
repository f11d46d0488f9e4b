#pragma once
// Pieces of the file error texts that mode files and remote files share.
#include <string>

#include "core/state/regular_file.h"

namespace dsptune {

// "a directory", "a FIFO", ...: what a path names that is no regular file.
const char* FileTypeArticle(FileType type);

// "Can't write to file:\n<path>\nProbaby it is write protected."
std::string WriteProtectedText(const std::string& path);

}  // namespace dsptune
