#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "core/platform/documents_folder.h"
#include "core/platform/utf8_path.h"

namespace dsptune {

std::optional<std::filesystem::path> DocumentsFolder() {
    const char* home = std::getenv("HOME");
    if (!home || *home == '\0') return std::nullopt;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::filesystem::path folder =
        config && *config == '/' ? PathFromUtf8(config) : PathFromUtf8(home) / ".config";
    std::ifstream in(folder / "user-dirs.dirs");
    const std::string text(std::istreambuf_iterator<char>(in), {});
    return DocumentsFromUserDirs(text, PathFromUtf8(home)).value_or(PathFromUtf8(home) / "Documents");
}

}  // namespace dsptune
