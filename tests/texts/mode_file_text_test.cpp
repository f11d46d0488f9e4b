#include "texts/mode_file_text.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <system_error>

namespace dsptune {
namespace {

using Kind = ModeFileError::Kind;

// Every kind of mode-file error, with the exact text the editor shows (the CLI prints it on one line).
TEST(ModeFileErrorText, EveryKindHasItsOwnText) {
    const std::string p = "/tmp/x/m1 party.mode";
    const struct {
        ModeFileError error;
        std::string text;
    } cases[] = {
        {{.kind = Kind::kCannotOpen, .path = p, .systemError = ENOENT},
         "Can't write to file:\n" + p + "\nProbaby it is write protected."},
        {{.kind = Kind::kReadFailed, .path = p, .systemError = EIO},
         "Can't read " + p + ": " + std::system_category().message(EIO)},  // the system's own wording
        {{.kind = Kind::kNotAModeFile, .path = p, .type = FileType::kDirectory},
         "Can't load " + p + ": it is a directory, not a mode file"},
        {{.kind = Kind::kNotAModeFile, .path = p, .type = FileType::kFifo},
         "Can't load " + p + ": it is a FIFO, not a mode file"},
        {{.kind = Kind::kNotAModeFile, .path = p, .type = FileType::kCharacterDevice},
         "Can't load " + p + ": it is a character device, not a mode file"},
        {{.kind = Kind::kNotAModeFile, .path = p, .type = FileType::kBlockDevice},
         "Can't load " + p + ": it is a block device, not a mode file"},
        {{.kind = Kind::kNotAModeFile, .path = p, .type = FileType::kSocket},
         "Can't load " + p + ": it is a socket, not a mode file"},
        {{.kind = Kind::kNotAModeFile, .path = p, .type = FileType::kOther},
         "Can't load " + p + ": it is a special file, not a mode file"},
        {{.kind = Kind::kVersion, .path = p}, "Mode file version not support!"},
        {{.kind = Kind::kTruncated, .path = p, .size = 60},
         "Mode file is truncated: 60 of 3578 bytes:\n" + p},
        {{.kind = Kind::kTooLong, .path = p, .size = 7156},
         "Mode file is too long: 7156 bytes, a mode file has 3578: " + p},
        {{.kind = Kind::kDamaged, .path = p, .size = 3578, .offset = 3389},
         "Mode file is damaged: its parameter records break at image offset 3389 (file byte 3449): " + p},
        {{.kind = Kind::kNotRegular, .path = p, .type = FileType::kFifo},
         "Can't save over " + p + ": it is a FIFO, not a regular file"},
        {{.kind = Kind::kNotRegular, .path = p, .type = FileType::kDirectory},
         "Can't save over " + p + ": it is a directory, not a regular file"},
        {{.kind = Kind::kWriteProtected, .path = p, .systemError = EACCES},
         "Errcode=13,Can't write to file:\n" + p + "\nProbaby it is write protected."},
        {{.kind = Kind::kWriteFailed, .path = p, .systemError = EFBIG},
         "Errcode=27,Can't write to file:\n" + p + "\nProbaby it is write protected."},
    };
    for (const auto& c : cases) EXPECT_EQ(ModeFileErrorText(c.error), c.text);
}

}  // namespace
}  // namespace dsptune
