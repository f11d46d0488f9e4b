// The texts of the remote-file failures, the same in the editor and the CLI.
#include "texts/remote_file_text.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <system_error>

namespace dsptune::testing {
namespace {

using Kind = RemoteFileError::Kind;

TEST(RemoteFileTextTest, EachFailureHasItsText) {
    const std::string path = "/x/keys.remo";
    const struct {
        RemoteFileError error;
        std::string text;
    } cases[] = {
        {{.kind = Kind::kCannotOpen, .path = path, .systemError = ENOENT},
         "Can't write to file:\n/x/keys.remo\nProbaby it is write protected."},
        {{.kind = Kind::kReadFailed, .path = path, .systemError = EIO},
         "Can't read /x/keys.remo: " + std::system_category().message(EIO)},  // the system's own wording
        {{.kind = Kind::kNotAFile, .path = path, .type = FileType::kDirectory},
         "Can't load /x/keys.remo: it is a directory, not a remote file"},
        {{.kind = Kind::kNotRegular, .path = path, .type = FileType::kFifo},
         "Can't save over /x/keys.remo: it is a FIFO, not a regular file"},
        {{.kind = Kind::kWriteProtected, .path = path, .systemError = EACCES},
         "Errcode=13,Can't write to file:\n/x/keys.remo\nProbaby it is write protected."},
        {{.kind = Kind::kWriteFailed, .path = path, .systemError = ENOSPC},
         "Errcode=28,Can't write to file:\n/x/keys.remo\nProbaby it is write protected."},
    };
    for (const auto& c : cases) EXPECT_EQ(RemoteFileErrorText(c.error), c.text);
}

}  // namespace
}  // namespace dsptune::testing
