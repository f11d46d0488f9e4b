#include "core/state/mode_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "core/state/decode_image.h"
#include "core/state/device_state.h"
#include "support/captured_link.h"
#include "support/scratch_folder.h"

namespace dsptune {
namespace {

namespace fs = std::filesystem;

class ModeFiles : public testing::CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        Device().identity.setProtocolVersion(20);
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
    Device().eqBlock[0] = 0x42;   // an EQ edit not yet in the image
    Device().image[3517] = 0x99;  // a DSP edit
    const fs::path path = dir / "a.mode";
    Write(path, Bytes{1, 2, 3});  // an older file of that name is replaced
    ASSERT_EQ(SaveModeFile(path.string()), 1);

    const Bytes bytes = Read(path);
    ASSERT_EQ(bytes.size(), kModeFileSize);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 4), (Bytes{0x14, 0x00, 0x00, 0x00}));
    EXPECT_EQ(bytes[60], 0x42);
    EXPECT_EQ(bytes.back(), 0x99);
    EXPECT_FALSE(fs::exists(dir / "a.mode.part"));
}

TEST_F(ModeFiles, LoadRestoresTheImageAndDecodesIt) {
    const fs::path path = dir / "b.mode";
    Device().image[2003] = 7;  // music pitch +2
    ASSERT_EQ(SaveModeFile(path.string()), 1);
    const Image saved = Device().image;

    InitialiseDeviceState();
    ASSERT_NE(Device().image, saved);
    IdentityRecord header;
    ASSERT_EQ(LoadModeFile(path.string(), nullptr, &header), 1);
    EXPECT_EQ(header.protocolVersion(), 20u);
    EXPECT_EQ(Device().identity.protocolVersion(), 17u);  // the header does not replace the device's identity
    EXPECT_EQ(Device().image, saved);
    EXPECT_EQ(Device().pitchDisplay, 2);
    EXPECT_TRUE(
        std::equal(Device().eqBlock.begin(), Device().eqBlock.begin() + kEqBlockSize, saved.begin()));
}

TEST_F(ModeFiles, LoadClampsTheInputSourceToTheConnectedModel) {
    const fs::path path = dir / "c.mode";
    Device().image[2017] = 7;
    ASSERT_EQ(SaveModeFile(path.string()), 1);

    Device().identity.setModelName("rowan");
    ASSERT_EQ(LoadModeFile(path.string()), 1);
    EXPECT_EQ(Device().image[2017], 0);
    Device().identity.setModelName("Unknown");
    ASSERT_EQ(LoadModeFile(path.string()), 1);
    EXPECT_EQ(Device().image[2017], 7);
}

TEST_F(ModeFiles, BadFilesLeaveTheImageUntouched) {
    const fs::path good = dir / "good.mode";
    ASSERT_EQ(SaveModeFile(good.string()), 1);
    const Bytes valid = Read(good);

    Bytes otherVersion = valid;
    otherVersion[0] = 17;
    Bytes headerOnly(valid.begin(), valid.begin() + 60);
    Bytes shortImage(valid.begin(), valid.end() - 1);
    Bytes tiny{0x14, 0x00};

    struct Case {
        const char* name;
        Bytes bytes;
        bool message;  // a text to show (other versions are reported by the caller)
    };
    const Case cases[] = {{"version.mode", otherVersion, false},
                          {"header.mode", headerOnly, true},
                          {"short.mode", shortImage, true},
                          {"tiny.mode", tiny, true}};
    for (const Case& c : cases) {
        Write(dir / c.name, c.bytes);
        Device().image.fill(0xA5);
        std::string error = "unset";
        EXPECT_EQ(LoadModeFile((dir / c.name).string(), &error), 0) << c.name;
        EXPECT_EQ(!error.empty(), c.message) << c.name << ": " << error;
        EXPECT_TRUE(std::all_of(Device().image.begin(), Device().image.end(), [](uint8_t b) {
            return b == 0xA5;
        })) << c.name;
    }

    std::string error;
    const fs::path missing = dir / "missing.mode";
    EXPECT_EQ(LoadModeFile(missing.string(), &error), 0);
    EXPECT_EQ(error, "Can't write to file:\n" + missing.string() + "\nProbaby it is write protected.");
}

TEST_F(ModeFiles, FailedSaveKeepsTheExistingFile) {
    const fs::path path = dir / "keep.mode";
    Write(path, Bytes{1, 2, 3});
    fs::create_directory(dir / "keep.mode.part");  // the temporary file cannot be created

    std::string error;
    EXPECT_EQ(SaveModeFile(path.string(), &error), 0);
    EXPECT_EQ(Read(path), (Bytes{1, 2, 3}));
    EXPECT_EQ(error.rfind("Errcode=", 0), 0u) << error;
    EXPECT_NE(error.find(path.string() + "\nProbaby it is write protected."), std::string::npos);

    EXPECT_EQ(SaveModeFile((dir / "no-such-dir" / "x.mode").string(), &error), 0);

    const fs::path readOnly = dir / "read-only.mode";
    Write(readOnly, Bytes{4, 5, 6});
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(SaveModeFile(readOnly.string(), &error), 0);
    EXPECT_EQ(Read(readOnly), (Bytes{4, 5, 6}));
    EXPECT_EQ(error, "Errcode=" + std::to_string(EACCES) + ",Can't write to file:\n" + readOnly.string() +
                         "\nProbaby it is write protected.");
}

}  // namespace
}  // namespace dsptune
