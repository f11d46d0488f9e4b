// Remote files: exactly the 30 block bytes saved, a short file changing only the bytes it holds, the
// forced extension, and the failures that leave the block and the target as they were.
#include "core/settings/remote_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/dsp/bytes.h"
#include "support/scratch_folder.h"

namespace dsptune::testing {
namespace {

namespace fs = std::filesystem;
using Kind = RemoteFileError::Kind;

// Consecutive values make each byte of the block different, so a shifted byte is found.
RemoteBlock Numbered(uint8_t first) {
    RemoteBlock block;
    for (size_t i = 0; i < block.size(); ++i) block[i] = uint8_t(first + i);
    return block;
}

class RemoteFileTest : public ::testing::Test {
  protected:
    std::string Write(const std::string& name, const Bytes& bytes) {
        const fs::path path = dir / name;
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete when its path is returned. Binary mode keeps the bytes free of newline
        // translation.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path.string();
    }
    // Must stay declared before dir, which is a reference to its path and is initialised from it.
    ScratchFolder scratch;
    const fs::path& dir = scratch.path();
};

TEST_F(RemoteFileTest, SavedFileIsExactlyTheThirtyBytesAndLoadsBackWhole) {
    const RemoteBlock block = Numbered(0x40);
    const std::string path = (dir / "keys.remo").string();
    ASSERT_TRUE(SaveRemoteFile(block, path));
    // Reads the raw content, so a header, a length field or a trailing byte in the file would fail
    // here.
    EXPECT_EQ(ReadWholeFile<Bytes>(path), Bytes(block.begin(), block.end()));

    RemoteBlock loaded{};
    const auto count = LoadRemoteFile(loaded, path);
    ASSERT_TRUE(count);
    EXPECT_EQ(*count, kRemoteBlockSize);
    EXPECT_EQ(loaded, block);
}

TEST_F(RemoteFileTest, ShortFileChangesOnlyTheBytesItHoldsAndALongOneGivesItsFirstThirty) {
    const struct {
        // The count is the smaller of the file size and 30. An empty file is a success that
        // changes nothing, 29 bytes leave the last byte of the block, and of 40 bytes the final
        // ten are ignored.
        size_t fileSize;
        size_t changed;
    } cases[] = {{10, 10}, {0, 0}, {29, 29}, {40, 30}};
    for (const auto& c : cases) {
        // 0xEE does not occur in the block, which holds 1 to 30, so replaced and kept bytes cannot
        // be mixed up.
        const Bytes file(c.fileSize, 0xEE);
        const std::string path = Write("f" + std::to_string(c.fileSize) + ".remo", file);
        RemoteBlock block = Numbered(1);
        const auto count = LoadRemoteFile(block, path);
        ASSERT_TRUE(count) << c.fileSize;
        EXPECT_EQ(*count, c.changed);
        for (size_t i = 0; i < block.size(); ++i)
            EXPECT_EQ(block[i], i < c.changed ? 0xEE : 1 + i) << c.fileSize << " byte " << i;
    }
}

TEST_F(RemoteFileTest, LoadFailuresLeaveTheBlock) {
    fs::create_directory(dir / "folder.remo");
    // A missing file carries the system's error number. A folder is refused because of its type,
    // so its systemError stays 0 and the type is reported instead.
    const struct {
        std::string path;
        Kind kind;
        int systemError;
        FileType type;
    } cases[] = {
        {(dir / "missing.remo").string(), Kind::kCannotOpen, ENOENT, FileType::kRegular},
        {(dir / "folder.remo").string(), Kind::kNotAFile, 0, FileType::kDirectory},
    };
    for (const auto& c : cases) {
        RemoteBlock block = Numbered(3);
        const auto loaded = LoadRemoteFile(block, c.path);
        ASSERT_FALSE(loaded) << c.path;
        EXPECT_EQ(
            loaded.failure(),
            (RemoteFileError{.kind = c.kind, .path = c.path, .systemError = c.systemError, .type = c.type}));
        // The block must be whole after a failure; a partly loaded one would be as wrong as a
        // replaced one.
        EXPECT_EQ(block, Numbered(3));
    }
}

TEST_F(RemoteFileTest, SaveFailuresKeepTheTarget) {
    fs::create_directory(dir / "folder.remo");
    const std::string readOnly = Write("ro.remo", Bytes{4, 5, 6});
    // Leaves no write bit set for anyone, which the save has to report as kWriteProtected without
    // touching the three bytes.
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // The last case shows that saving does not create a missing parent folder; it ends in
    // kWriteFailed.
    const struct {
        std::string path;
        Kind kind;
        Bytes kept;  // empty where the target is no file
    } cases[] = {
        {(dir / "folder.remo").string(), Kind::kNotRegular, {}},
        {readOnly, Kind::kWriteProtected, {4, 5, 6}},
        {(dir / "no-such-dir" / "x.remo").string(), Kind::kWriteFailed, {}},
    };
    for (const auto& c : cases) {
        const auto saved = SaveRemoteFile(Numbered(0), c.path);
        ASSERT_FALSE(saved) << c.path;
        EXPECT_EQ(saved.failure().kind, c.kind) << c.path;
        EXPECT_EQ(saved.failure().path, c.path);
        // A folder or a path that does not exist has no content to compare, so only the protected
        // file is read back.
        if (!c.kept.empty()) {
            EXPECT_EQ(ReadWholeFile<Bytes>(c.path), c.kept);
        }
    }
}

TEST(RemoteExtensionTest, TheFileNameGetsTheRemoteExtension) {
    // Only the last extension of the file name is replaced, so keys.remo.bak becomes
    // keys.remo.remo, and the dot in the folder b.c is left alone. An extension that differs only
    // in case, such as .REMO, is kept as written.
    const struct {
        const char* path;
        const char* forced;
    } cases[] = {
        {"keys.remo", "keys.remo"},       {"keys", "keys.remo"},
        {"keys.txt", "keys.remo"},        {"/a/b.c/keys", "/a/b.c/keys.remo"},
        {"/a/keys.REMO", "/a/keys.REMO"}, {"keys.remo.bak", "keys.remo.remo"},
    };
    for (const auto& c : cases) EXPECT_EQ(WithRemoteExtension(c.path), c.forced) << c.path;
}

}  // namespace
}  // namespace dsptune::testing
