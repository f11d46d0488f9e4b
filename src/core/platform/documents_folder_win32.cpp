#include <windows.h>
// shlobj.h needs windows.h first.
#include <knownfolders.h>
#include <shlobj.h>

#include "core/platform/documents_folder.h"

namespace dsptune {

std::optional<std::filesystem::path> DocumentsFolder() {
    PWSTR folder = nullptr;
    std::optional<std::filesystem::path> found;
    if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_Documents, KF_FLAG_DEFAULT, nullptr, &folder)))
        found = std::filesystem::path(folder);
    ::CoTaskMemFree(folder);
    return found;
}

}  // namespace dsptune
