#include "core/state/mode_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>

#include "core/state/decode_image.h"
#include "core/state/device_state.h"
#include "support/captured_link.h"
#include "support/scratch_folder.h"

namespace dsptune {

// Readable failure messages for the structured errors below.
void PrintTo(const ModeFileError& e, std::ostream* out) {
    *out << "{kind " << int(e.kind) << ", " << e.path << ", systemError " << e.systemError << ", size "
         << e.size << ", offset " << e.offset << ", type " << int(e.type) << "}";
}

namespace {

namespace fs = std::filesystem;
using Kind = ModeFileError::Kind;

class ModeFiles : public testing::CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        session.device.identity.setProtocolVersion(20);
    }
    static Bytes Read(const fs::path& path) { return testing::ReadWholeFile<Bytes>(path); }
    static void Write(const fs::path& path, const Bytes& bytes) {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    testing::ScratchFolder scratch;
    const fs::path& dir = scratch.path();
};

TEST_F(ModeFiles, SaveWritesHeaderThenImageWithTheEqBlockCopiedIn) {
    session.device.eqBlock[0] = 0x42;   // an EQ edit not yet in the image
    session.device.image[3517] = 0x99;  // a DSP edit
    const fs::path path = dir / "a.mode";
    Write(path, Bytes{1, 2, 3});  // an older file of that name is replaced
    ASSERT_TRUE(SaveModeFile(session.device, path.string()));

    const Bytes bytes = Read(path);
    ASSERT_EQ(bytes.size(), kModeFileSize);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 4), (Bytes{0x14, 0x00, 0x00, 0x00}));
    EXPECT_EQ(bytes[60], 0x42);
    EXPECT_EQ(bytes.back(), 0x99);
    EXPECT_FALSE(fs::exists(dir / "a.mode.part"));
}

TEST_F(ModeFiles, LoadRestoresTheImageAndDecodesIt) {
    const fs::path path = dir / "b.mode";
    session.device.image[2003] = 7;  // music pitch +2
    ASSERT_TRUE(SaveModeFile(session.device, path.string()));
    const Image saved = session.device.image;

    session.ResetDeviceState();
    ASSERT_NE(session.device.image, saved);
    const auto header = LoadModeFile(session, path.string());
    ASSERT_TRUE(header);
    EXPECT_EQ((*header).protocolVersion(), 20u);
    // The header does not replace the device's identity.
    EXPECT_EQ(session.device.identity.protocolVersion(), 17u);
    EXPECT_EQ(session.device.image, saved);
    EXPECT_EQ(session.device.pitchDisplay, 2);
    EXPECT_TRUE(std::equal(session.device.eqBlock.begin(), session.device.eqBlock.begin() + kEqBlockSize,
                           saved.begin()));
}

// The EQ block is saved whole, so a load must refresh it whole: the room block, the bass level, the locate
// byte and the unused bytes 1415..1421 come back from the file, not from the previous image.
TEST_F(ModeFiles, LoadThenSaveKeepsEveryEqBlockByte) {
    const fs::path path = dir / "eq.mode";
    ASSERT_TRUE(SaveModeFile(session.device, path.string()));
    Bytes bytes = Read(path);
    const size_t offsets[] = {0, 1357, 1358, 1409, 1413, 1414, 1415, 1418, 1421};
    for (size_t offset : offsets) bytes[60 + offset] = uint8_t(0x50 + offset % 0x80);
    Write(path, bytes);

    session.ResetDeviceState();
    ASSERT_TRUE(LoadModeFile(session, path.string()));
    ASSERT_TRUE(SaveModeFile(session.device, path.string()));
    const Bytes saved = Read(path);
    for (size_t offset : offsets) EXPECT_EQ(saved[60 + offset], bytes[60 + offset]) << offset;
}

TEST_F(ModeFiles, LoadClampsTheInputSourceToTheConnectedModel) {
    const fs::path path = dir / "c.mode";
    session.device.image[2017] = 7;
    ASSERT_TRUE(SaveModeFile(session.device, path.string()));

    session.device.identity.setModelName("rowan");
    ASSERT_TRUE(LoadModeFile(session, path.string()));
    EXPECT_EQ(session.device.image[2017], 0);
    session.device.identity.setModelName("Unknown");
    ASSERT_TRUE(LoadModeFile(session, path.string()));
    EXPECT_EQ(session.device.image[2017], 7);
}

TEST_F(ModeFiles, BadFilesLeaveTheImageUntouched) {
    const fs::path good = dir / "good.mode";
    ASSERT_TRUE(SaveModeFile(session.device, good.string()));
    const Bytes valid = Read(good);

    Bytes otherVersion = valid;
    otherVersion[0] = 17;
    Bytes headerOnly(valid.begin(), valid.begin() + 60);
    Bytes shortImage(valid.begin(), valid.end() - 1);
    Bytes tiny{0x14, 0x00};
    Bytes twice = valid;
    twice.insert(twice.end(), valid.begin(), valid.end());
    Bytes longer = valid;
    longer.push_back(0);
    Bytes firstCount = valid;
    firstCount[60 + 1424] = 200;  // the first record (module 1 address 4) claims 200 words
    Bytes pastTheEnd = valid;
    pastTheEnd[60 + 3391] = 0xFF;  // the record output's compressor record, at 3389, runs past the image
    Bytes leftOver = valid;
    leftOver[60 + 3513] =
        0;  // the last record loses its word: its zero bytes read as a 3-byte record, 1 byte left

    const auto in = [&](const char* name) { return (dir / name).string(); };
    struct Case {
        const char* name;
        Bytes bytes;
        Kind kind;
        uintmax_t size;  // the file's size, as the error reports it (0 where it reports none)
        size_t offset;   // where the records break (kDamaged)
    };
    const Case cases[] = {
        {"version.mode", otherVersion, Kind::kVersion, 0, 0},
        {"header.mode", headerOnly, Kind::kTruncated, 60, 0},
        {"short.mode", shortImage, Kind::kTruncated, 3577, 0},
        {"tiny.mode", tiny, Kind::kTruncated, 2, 0},
        {"twice.mode", twice, Kind::kTooLong, 7156, 0},
        {"longer.mode", longer, Kind::kTooLong, 3579, 0},
        {"count.mode", firstCount, Kind::kDamaged, 3578, 3333},
        {"past.mode", pastTheEnd, Kind::kDamaged, 3578, 3389},
        {"left.mode", leftOver, Kind::kDamaged, 3578, 3517},
    };
    for (const Case& c : cases) {
        Write(dir / c.name, c.bytes);
        session.device.image.fill(0xA5);
        const ModeFileError expected{.kind = c.kind, .path = in(c.name), .size = c.size, .offset = c.offset};
        const auto loaded = LoadModeFile(session, in(c.name));
        ASSERT_FALSE(loaded) << c.name;
        EXPECT_EQ(loaded.failure(), expected) << c.name;
        EXPECT_TRUE(std::all_of(session.device.image.begin(), session.device.image.end(), [](uint8_t b) {
            return b == 0xA5;
        })) << c.name;
        const ModeFileResult checked = CheckModeFile(in(c.name));
        ASSERT_FALSE(checked) << c.name;
        EXPECT_EQ(checked.failure(), expected) << c.name;
    }

    const fs::path missing = dir / "missing.mode";
    const auto loaded = LoadModeFile(session, missing.string());
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.failure(),
              (ModeFileError{.kind = Kind::kCannotOpen, .path = missing.string(), .systemError = ENOENT}));
}

// What is not a regular file is named and never read: a FIFO with a whole mode file waiting in it
// neither blocks the load nor loses its contents.
TEST_F(ModeFiles, LoadRefusesWhatIsNotARegularFile) {
    const fs::path good = dir / "good.mode";
    ASSERT_TRUE(SaveModeFile(session.device, good.string()));
    const Bytes valid = Read(good);
    const fs::path fifo = dir / "fifo.mode", folder = dir / "folder.mode", link = dir / "link.mode";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const int writer = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    fs::create_directory(folder);
    fs::create_symlink("fifo.mode", link);

    const struct {
        fs::path path;
        FileType type;
    } cases[] = {{fifo, FileType::kFifo},
                 {folder, FileType::kDirectory},
                 {link, FileType::kFifo},
                 {"/dev/null", FileType::kCharacterDevice}};
    size_t waiting = 0;
    for (const auto& c : cases) {
        if (fs::is_fifo(c.path)) {
            ASSERT_EQ(::write(writer, valid.data(), valid.size()), ssize_t(valid.size()));
            waiting += valid.size();
        }
        session.device.image.fill(0xA5);
        const auto loaded = LoadModeFile(session, c.path.string());
        ASSERT_FALSE(loaded) << c.path;
        EXPECT_EQ(loaded.failure(),
                  (ModeFileError{.kind = Kind::kNotAModeFile, .path = c.path.string(), .type = c.type}));
        EXPECT_EQ(session.device.image[0], 0xA5) << c.path;
    }
    Bytes left(waiting + 1);
    EXPECT_EQ(::read(writer, left.data(), left.size()), ssize_t(waiting));
    ::close(writer);
}

// While it lives, no file may grow past the given size: a write beyond it fails with EFBIG.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

TEST_F(ModeFiles, FailedSaveKeepsTheExistingFile) {
    const fs::path path = dir / "keep.mode";
    Write(path, Bytes{1, 2, 3});

    const fs::path readOnly = dir / "read-only.mode";
    Write(readOnly, Bytes{4, 5, 6});
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const fs::path noFolder = dir / "no-such-dir" / "x.mode";
    const struct {
        fs::path path;
        rlim_t sizeLimit;  // no file may grow past this during the save
        Kind kind;
        int systemError;
        Bytes kept;  // what the target holds afterwards; empty where there is none
    } cases[] = {
        {path, 100, Kind::kWriteFailed, EFBIG, {1, 2, 3}},
        {noFolder, RLIM_INFINITY, Kind::kWriteFailed, ENOENT, {}},
        {readOnly, RLIM_INFINITY, Kind::kWriteProtected, EACCES, {4, 5, 6}},
    };
    for (const auto& c : cases) {
        ModeFileResult saved;
        {
            const FileSizeLimit limit(c.sizeLimit);
            saved = SaveModeFile(session.device, c.path.string());
        }
        ASSERT_FALSE(saved) << c.path;
        EXPECT_EQ(saved.failure(),
                  (ModeFileError{.kind = c.kind, .path = c.path.string(), .systemError = c.systemError}));
        if (!c.kept.empty()) {
            EXPECT_EQ(Read(c.path), c.kept) << c.path;
        }
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);  // no file left over
}

// What already lies beside the target, e.g. at the name "<target>.part", is neither followed nor
// replaced: the temporary file is always a new one.
TEST_F(ModeFiles, SaveLeavesOtherFilesInTheFolderAlone) {
    const fs::path victim = dir / "victim";
    Write(victim, Bytes{7, 7, 7});
    fs::create_symlink(victim, dir / "a.mode.part");
    Write(dir / "b.mode.part", Bytes{8, 8});
    fs::create_directory(dir / "c.mode.part");

    for (const char* name : {"a.mode", "b.mode", "c.mode"}) {
        ASSERT_TRUE(SaveModeFile(session.device, (dir / name).string())) << name;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / name))) << name;
        EXPECT_EQ(Read(dir / name).size(), kModeFileSize) << name;
    }
    EXPECT_EQ(fs::read_symlink(dir / "a.mode.part"), victim);
    EXPECT_EQ(Read(victim), (Bytes{7, 7, 7}));
    EXPECT_EQ(Read(dir / "b.mode.part"), (Bytes{8, 8}));
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(dir / "c.mode.part")));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 7);
}

// A save through a symbolic link writes the file it names and keeps the link; the target keeps its
// permissions.
TEST_F(ModeFiles, SaveKeepsLinksAndPermissions) {
    fs::create_directory(dir / "real");
    constexpr auto kPrivate = fs::perms::owner_read | fs::perms::owner_write;
    constexpr auto kShared = kPrivate | fs::perms::group_read;
    const struct {
        const char* name;
        fs::path link;                   // what the name links to; empty for a plain file
        fs::path file;                   // the file written
        std::optional<fs::perms> perms;  // the file's permissions, when it exists before the save
    } cases[] = {
        {"private.mode", {}, dir / "private.mode", kPrivate},
        {"shared.mode", {}, dir / "shared.mode", kShared},
        {"relative.mode", "real/relative.mode", dir / "real/relative.mode", kPrivate},
        {"absolute.mode", dir / "real/absolute.mode", dir / "real/absolute.mode", kShared},
        {"chain.mode", "relative.mode", dir / "real/relative.mode", kPrivate},
        {"new.mode", "real/new.mode", dir / "real/new.mode", std::nullopt},
    };
    for (const auto& c : cases) {
        if (c.perms && !fs::exists(c.file)) {
            Write(c.file, Bytes{1, 2, 3});
            fs::permissions(c.file, *c.perms);
        }
        if (!c.link.empty()) fs::create_symlink(c.link, dir / c.name);

        ASSERT_TRUE(SaveModeFile(session.device, (dir / c.name).string())) << c.name;
        if (!c.link.empty()) {
            EXPECT_EQ(fs::read_symlink(dir / c.name), c.link) << c.name;
        }
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(c.file))) << c.name;
        EXPECT_EQ(Read(c.file).size(), kModeFileSize) << c.name;
        if (c.perms) {
            EXPECT_EQ(fs::status(c.file).permissions(), *c.perms) << c.name;
        }
    }
}

// A FIFO, a directory or a device node is refused, named and left as it is.
TEST_F(ModeFiles, SaveRefusesWhatIsNotARegularFile) {
    const fs::path fifo = dir / "fifo.mode", folder = dir / "folder.mode", node = dir / "node.mode";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    fs::create_directory(folder);
    Write(folder / "inside", Bytes{9});
    fs::create_symlink("fifo.mode", dir / "link.mode");
    const bool hasNode = ::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0;  // as /dev/full

    const struct {
        fs::path path;
        FileType type;
        fs::file_type kept;  // what stays at the path
    } cases[] = {{fifo, FileType::kFifo, fs::file_type::fifo},
                 {folder, FileType::kDirectory, fs::file_type::directory},
                 {dir / "link.mode", FileType::kFifo, fs::file_type::fifo},
                 {node, FileType::kCharacterDevice, fs::file_type::character}};
    for (const auto& c : cases) {
        if (c.path == node && !hasNode) continue;  // device nodes need the privilege to make them
        const ModeFileResult saved = SaveModeFile(session.device, c.path.string());
        ASSERT_FALSE(saved) << c.path;
        EXPECT_EQ(saved.failure(),
                  (ModeFileError{.kind = Kind::kNotRegular, .path = c.path.string(), .type = c.type}));
        EXPECT_EQ(fs::status(c.path).type(), c.kept) << c.path;
    }
    EXPECT_EQ(Read(folder / "inside"), Bytes{9});
    EXPECT_TRUE(fs::is_symlink(dir / "link.mode"));
}

}  // namespace
}  // namespace dsptune
