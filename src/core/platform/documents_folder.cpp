#include "core/platform/documents_folder.h"

#include "core/platform/utf8_path.h"

namespace dsptune {

std::optional<std::filesystem::path> DocumentsFromUserDirs(std::string_view text,
                                                           const std::filesystem::path& home) {
    constexpr std::string_view kKey = "XDG_DOCUMENTS_DIR=\"";
    constexpr std::string_view kHome = "$HOME";
    std::optional<std::filesystem::path> found;
    while (!text.empty()) {
        const size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (!line.starts_with(kKey) || !line.ends_with('"')) continue;
        line = line.substr(kKey.size(), line.size() - kKey.size() - 1);
        if (line.starts_with(kHome) && (line.size() == kHome.size() || line[kHome.size()] == '/'))
            found = home / PathFromUtf8(line.substr(std::min(kHome.size() + 1, line.size())));
        else if (line.starts_with('/'))
            found = PathFromUtf8(line);
    }
    return found;  // the last setting counts, as for the shell that reads the file
}

}  // namespace dsptune
