// The IR key files: the byte layout of a new file against a committed fixture, changes that keep the
// layout, foreign and broken files.
#include "core/plugs/ir_key_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/scratch_folder.h"

namespace dsptune::testing {
namespace {

// Binary mode keeps the line ends as they are, so the comparisons with the fixture are byte for
// byte.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The temporary stream closes at the end of the statement, so the file is complete before the next
// call reads it.
void WriteAll(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Found through the path of this source file, so the source tree must be there when the tests run.
const std::filesystem::path kFixture =
    std::filesystem::path(__FILE__).parent_path() / "fixtures/new_key_file.xml";

class IrKeyFileTest : public ::testing::Test {
  protected:
    ScratchFolder scratch;
    // Built from scratch, which therefore has to be declared first.
    const std::filesystem::path folder = PlugFolder(scratch.path());
};

TEST_F(IrKeyFileTest, ANewFileHasTheExactLayout) {
    ASSERT_TRUE(CreateIrKeyFile(folder, 7));  // creates QUILL/Plug as well
    EXPECT_EQ(IrKeyFilePath(folder, 7), scratch.path() / "QUILL" / "Plug" / "7.xml");
    // The same fixture serves plug 7 here and plug 5 below, since the content does not depend on
    // the plug number.
    EXPECT_EQ(ReadAll(IrKeyFilePath(folder, 7)), ReadAll(kFixture));
    const std::vector<IrKey> keys = ReadIrKeys(folder, 7);
    ASSERT_EQ(keys.size(), 32u);
    // Indexes count from 0 and the default names from 1, so index 31 is Key32.
    EXPECT_EQ(keys[31], (IrKey{31, "Key32", false}));
}

TEST_F(IrKeyFileTest, ChangesKeepTheLayoutAndEscapeNames) {
    ASSERT_TRUE(CreateIrKeyFile(folder, 5));
    ASSERT_TRUE(SetIrKeyName(folder, 5, 2, "电视 \"<开>\" & 关"));
    ASSERT_TRUE(SetIrKeyStatus(folder, 5, 2, true));
    EXPECT_EQ(IrKeyName(folder, 5, 2), "电视 \"<开>\" & 关");
    EXPECT_TRUE(ReadIrKeys(folder, 5)[2].learned);
    std::string expected = ReadAll(kFixture);
    const std::string old = "<Key Index=\"2\" Name=\"Key3\" Status=\"0\"/>";
    // Quotes, < and & are escaped while > and the Chinese characters stay as they are. The rest of
    // the file must remain identical, so the expected text is the fixture with this one element
    // replaced.
    expected.replace(expected.find(old), old.size(),
                     "<Key Index=\"2\" Name=\"电视 &quot;&lt;开>&quot; &amp; 关\" Status=\"1\"/>");
    EXPECT_EQ(ReadAll(IrKeyFilePath(folder, 5)), expected);
    EXPECT_FALSE(SetIrKeyStatus(folder, 5, 40, true));  // no such key: nothing written
    EXPECT_EQ(ReadAll(IrKeyFilePath(folder, 5)), expected);
}

TEST_F(IrKeyFileTest, ReadersTakeTheFirstElementWhateverItsNameAndSkipBrokenFiles) {
    ASSERT_TRUE(EnsurePlugFolder(folder));
    // The leading comment is passed over, Remote serves as the root and Other is left out. The
    // list holds just the keys in the file and is not filled up to 32.
    WriteAll(IrKeyFilePath(folder, 3),
             "<!-- made elsewhere -->\n<Remote>\n  <Key Index=\"4\" Name=\"Up\" Status=\"1\"/>\n"
             "  <Other/>\n</Remote>\n");
    EXPECT_EQ(ReadIrKeys(folder, 3), (std::vector<IrKey>{{4, "Up", true}}));
    EXPECT_EQ(IrKeyName(folder, 3, 4), "Up");

    // A key without an Index is listed as -1, not as key 0, which a lookup and a change would miss.
    WriteAll(IrKeyFilePath(folder, 5), "<Keys><Key Name=\"Loose\"/><Key Index=\"0\" Name=\"Zero\"/></Keys>");
    // A missing Status reads as not learned.
    EXPECT_EQ(ReadIrKeys(folder, 5), (std::vector<IrKey>{{-1, "Loose", false}, {0, "Zero", false}}));
    EXPECT_EQ(IrKeyName(folder, 5, -1), "Loose");
    EXPECT_EQ(IrKeyName(folder, 5, 0), "Zero");

    // The text ends inside a tag. Readers give an empty result for it, and a change is refused
    // without writing, so the user's bytes survive.
    const std::string broken = "<Keys><Key Index=\"0\"";
    WriteAll(IrKeyFilePath(folder, 4), broken);
    EXPECT_TRUE(ReadIrKeys(folder, 4).empty());
    EXPECT_EQ(IrKeyName(folder, 4, 0), "");
    EXPECT_FALSE(SetIrKeyName(folder, 4, 0, "x"));
    EXPECT_EQ(ReadAll(IrKeyFilePath(folder, 4)), broken);  // untouched
    EXPECT_TRUE(EnsureIrKeyFile(folder, 4));               // an existing file is not replaced
    EXPECT_EQ(ReadAll(IrKeyFilePath(folder, 4)), broken);
}

TEST_F(IrKeyFileTest, DeletingOneOrEveryFile) {
    ASSERT_TRUE(CreateIrKeyFile(folder, 2));
    ASSERT_TRUE(CreateIrKeyFile(folder, 3));
    // A key file in a subfolder shows that deleting all files goes below the top level, while the
    // plug folder itself stays.
    std::filesystem::create_directories(folder / "old");
    WriteAll(folder / "old" / "9.xml", "<Keys/>");
    DeleteIrKeyFile(folder, 2);
    DeleteIrKeyFile(folder, 0);  // none there: no failure
    EXPECT_FALSE(std::filesystem::exists(IrKeyFilePath(folder, 2)));
    EXPECT_TRUE(std::filesystem::exists(IrKeyFilePath(folder, 3)));
    DeleteAllIrKeyFiles(folder);
    EXPECT_FALSE(std::filesystem::exists(IrKeyFilePath(folder, 3)));
    EXPECT_FALSE(std::filesystem::exists(folder / "old" / "9.xml"));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

}  // namespace
}  // namespace dsptune::testing
