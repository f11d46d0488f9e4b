/*
 * Runs the regular-file functions against real files in a scratch folder. The tests write through
 * ReplaceRegularFile and check the bytes by a separate read, or put a file there directly and read
 * it through ReadRegularFile, so a fault in one function cannot hide a fault in the other. Refused
 * writes must report their cause and leave the old content as it was, and counting the folder's
 * entries shows whether anything extra stayed behind.
 */
#include "core/state/regular_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/link/codec.h"
#include "core/platform/utf8_path.h"
#include "support/scratch_folder.h"

// The file layer on every system: what it writes, what it refuses and what it keeps, named by the
// portable error conditions (the codes themselves are each system's own).
namespace dsptune {
namespace {

namespace fs = std::filesystem;

bool Means(int systemError, std::errc condition) {
    // Comparing an error_code with an errc goes through the system category, which maps the native
    // number to a portable condition, so the same check holds for errno values and Windows codes.
    return std::error_code(systemError, std::system_category()) == condition;
}

class RegularFiles : public ::testing::Test {
  protected:
    static Bytes Read(const fs::path& path) { return testing::ReadWholeFile<Bytes>(path); }
    static void Write(const fs::path& path, const Bytes& bytes) {
        // The stream is a temporary: it is destroyed at the end of this statement, which flushes
        // and closes the file before a test goes on to read it.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    size_t FilesInFolder() const {
        // Counts entries of every kind, so a leftover temporary file would raise the number.
        return size_t(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
    }
    testing::ScratchFolder scratch;
    // Initialised from scratch, so scratch must stay declared above it.
    const fs::path& dir = scratch.path();
};

TEST_F(RegularFiles, ReplaceCreatesOrReplacesAndLeavesNothingElse) {
    const fs::path path = dir / "a.mode";
    ASSERT_EQ(ReplaceRegularFile(path.string(), Bytes{1, 2, 3}).error, 0);
    EXPECT_EQ(Read(path), (Bytes{1, 2, 3}));
    ASSERT_EQ(ReplaceRegularFile(path.string(), Bytes{4, 5}).error, 0);
    EXPECT_EQ(Read(path), (Bytes{4, 5}));
    EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(RegularFiles, ReadGivesAtMostTheLimitAndTheWholeSize) {
    const fs::path path = dir / "a.mode";
    Write(path, Bytes{1, 2, 3, 4, 5});
    // Reading 3 of 5 bytes is no error: the content is cut at the limit, and size still gives 5,
    // which tells the caller that there was more.
    const FileRead read = ReadRegularFile(path.string(), 3);
    EXPECT_EQ(read.bytes, (Bytes{1, 2, 3}));
    EXPECT_EQ(read.size, 5u);
    EXPECT_EQ(read.openError, 0);
    EXPECT_EQ(read.readError, 0);
}

// Paths are UTF-8 inside the program; the file must land under that very name.
TEST_F(RegularFiles, Utf8PathsNameTheFileItself) {
    // The literal is split after \xBC because the c that follows is itself a hex digit and would
    // be taken into the escape.
    const std::string name =
        "M2 K\xC3\xBC"
        "che \xE6\xA8\xA1\xE5\xBC\x8F.mode";  // "M2 Küche 模式.mode"
    const std::string path = Utf8FromPath(dir) + "/" + name;
    ASSERT_EQ(ReplaceRegularFile(path, Bytes{7, 8}).error, 0);
    EXPECT_EQ(ReadRegularFile(path, 10).bytes, (Bytes{7, 8}));
    ASSERT_EQ(FilesInFolder(), 1u);
    EXPECT_EQ(Utf8FromPath(fs::directory_iterator(dir)->path().filename()), name);
}

TEST_F(RegularFiles, RefusalsKeepWhatIsThere) {
    const fs::path folder = dir / "folder.mode";
    fs::create_directory(folder);
    const FileWrite onFolder = ReplaceRegularFile(folder.string(), Bytes{1});
    EXPECT_EQ(onFolder.type, FileType::kDirectory);
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(ReadRegularFile(folder.string(), 10).type, FileType::kDirectory);

    const fs::path readOnly = dir / "read-only.mode";
    Write(readOnly, Bytes{4, 5, 6});
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // On POSIX systems a rename can replace a read-only file, since the folder's permissions
    // decide. The refusal expected here therefore depends on the file's own permission.
    const FileWrite onReadOnly = ReplaceRegularFile(readOnly.string(), Bytes{1});
    EXPECT_TRUE(onReadOnly.writeProtected);
    EXPECT_TRUE(Means(onReadOnly.error, std::errc::permission_denied)) << onReadOnly.error;
    EXPECT_EQ(Read(readOnly), (Bytes{4, 5, 6}));
    // Write permission is given back because some systems refuse to delete a read-only file.
    fs::permissions(readOnly, fs::perms::owner_write, fs::perm_options::add);

    const FileWrite noFolder = ReplaceRegularFile((dir / "none" / "a.mode").string(), Bytes{1});
    EXPECT_TRUE(Means(noFolder.error, std::errc::no_such_file_or_directory)) << noFolder.error;
    const FileRead missing = ReadRegularFile((dir / "missing.mode").string(), 10);
    EXPECT_TRUE(Means(missing.openError, std::errc::no_such_file_or_directory)) << missing.openError;
    EXPECT_EQ(FilesInFolder(), 2u);  // nothing left over
}

}  // namespace
}  // namespace dsptune
