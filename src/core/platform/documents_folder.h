#pragma once
// The user's documents folder, where files the user keeps for the program belong: on Windows the
// shell's Documents known folder, elsewhere the XDG documents directory (XDG_DOCUMENTS_DIR in
// user-dirs.dirs, else ~/Documents).
#include <filesystem>
#include <optional>
#include <string_view>

namespace dsptune {

// nullopt when the system names no such folder (no home folder). The folder need not exist yet.
std::optional<std::filesystem::path> DocumentsFolder();

// XDG_DOCUMENTS_DIR as a user-dirs.dirs text sets it ("$HOME/Documents" or an absolute path), with
// $HOME replaced by home; nullopt when the text does not set it.
std::optional<std::filesystem::path> DocumentsFromUserDirs(std::string_view text,
                                                           const std::filesystem::path& home);

}  // namespace dsptune
