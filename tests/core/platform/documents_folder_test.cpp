/*
 * Checks the lookup of the user's documents folder: the real lookup must yield an absolute path,
 * and the parser for the user-dirs text must accept only what the format allows.
 */
#include "core/platform/documents_folder.h"

#include <gtest/gtest.h>

namespace dsptune {
namespace {

TEST(DocumentsFolder, IsAnAbsolutePath) {
    const auto folder = DocumentsFolder();
    ASSERT_TRUE(folder);
    EXPECT_TRUE(folder->is_absolute()) << folder->string();
}

TEST(DocumentsFolder, UserDirsSettingIsReadAsTheShellReadsIt) {
    const std::filesystem::path home = "/home/tech";
    struct Case {
        const char* text;
        std::optional<std::filesystem::path> folder;
    };
    // $HOME counts only as a whole name, so $HOMEWORK is refused, as are relative paths and
    // commented lines. A bare $HOME gives home / "", a path with a trailing separator, which
    // compares unequal to home itself.
    const Case cases[] = {
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", home / "Dokumente"},
        {"XDG_DOCUMENTS_DIR=\"/srv/docs\"", std::filesystem::path("/srv/docs")},
        {"XDG_DOCUMENTS_DIR=\"$HOME\"\n", home / ""},
        {"XDG_DOCUMENTS_DIR=\"$HOME/a\"\nXDG_DOCUMENTS_DIR=\"$HOME/b\"\n", home / "b"},  // the last counts
        {"# XDG_DOCUMENTS_DIR=\"$HOME/a\"\n", std::nullopt},
        {"XDG_DOCUMENTS_DIR=\"relative\"\n", std::nullopt},
        {"XDG_DOCUMENTS_DIR=\"$HOMEWORK\"\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(DocumentsFromUserDirs(c.text, home), c.folder) << c.text;
}

}  // namespace
}  // namespace dsptune
