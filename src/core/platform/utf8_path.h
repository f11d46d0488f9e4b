#pragma once
// Paths travel through the program as UTF-8 text and become the system's own path type only where a
// file is opened: on Windows a narrow std::string would otherwise be read in the ANSI code page.
#include <filesystem>
#include <string>
#include <string_view>

namespace dsptune {

std::filesystem::path PathFromUtf8(std::string_view utf8);
std::string Utf8FromPath(const std::filesystem::path& path);

}  // namespace dsptune
