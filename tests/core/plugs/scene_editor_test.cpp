// The scene page's rows without a window: which stored commands are shown, the editing refusals at
// 28 rows and without a selection, the moves, and what Save stores.
#include "core/plugs/scene_editor.h"

#include <gtest/gtest.h>

#include "core/plugs/plug_control.h"

namespace dsptune::testing {
namespace {

// Unfilled entries stay value-initialised as {0, 0}, which the editor takes as the end of the
// list. std::copy does no bounds check, so the list must not be longer than SceneCommands.
SceneBytes Stored(std::vector<SceneCommand> list) {
    SceneCommands commands{};
    std::copy(list.begin(), list.end(), commands.begin());
    return EncodeScene(commands);
}

class SceneEditorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        nodes.SetPresent(5, true);
        nodes.SetPresent(6, true);
    }
    NodeTable nodes;
    SceneEditor editor;
};

TEST_F(SceneEditorTest, ShowingDropsAbsentPlugsAndHdmiAndStopsAtTheFirstEmptyCommand) {
    // Plug 9 is not in the node table and the HDMI command is dropped, which leaves {5, 99}, the
    // delay and {6, 50}. {0, 0} ends the reading, so the last {5, 0} is not shown although plug 5
    // is present.
    editor.Show(Stored({{5, 99}, {9, 0}, {kHdmiTarget, 1}, {kDelayTarget, 5}, {6, 50}, {0, 0}, {5, 0}}),
                nodes);
    ASSERT_EQ(editor.rows().size(), 3u);
    // Numbers count the shown rows: the delay is the fourth stored command but row 2. The word
    // holds the value in its high byte and the target in its low byte.
    EXPECT_EQ(editor.rows()[1], (SceneRow{2, uint16_t(5 << 8 | kDelayTarget)}));
    EXPECT_FALSE(editor.changed());
    // Save loses what was not shown.
    EXPECT_EQ(editor.Save(), Stored({{5, 99}, {kDelayTarget, 5}, {6, 50}}));

    editor.Show(Stored({{0, 0}, {5, 99}}), nodes);
    EXPECT_TRUE(editor.rows().empty());
}

TEST_F(SceneEditorTest, AFullSceneRefusesEveryAdd) {
    for (int i = 0; i < 28; ++i) ASSERT_EQ(editor.AddDelay(1), SceneRefusal::kNone);
    EXPECT_EQ(editor.AddPlugCommand(5, 99), SceneRefusal::kFull);
    EXPECT_EQ(editor.AddKeyCommand(5, 0), SceneRefusal::kFull);
    EXPECT_EQ(editor.AddDelay(1), SceneRefusal::kFull);
    // Row 27 is the last of the 28, as rows are addressed from zero.
    EXPECT_EQ(editor.ResetDelay(27, 3), SceneRefusal::kNone);  // a replacement on a full list is allowed
}

TEST_F(SceneEditorTest, RefusalsNameWhatIsMissingInOrder) {
    EXPECT_EQ(editor.AddPlugCommand(std::nullopt, 0), SceneRefusal::kNoPlug);
    EXPECT_EQ(editor.AddKeyCommand(5, std::nullopt), SceneRefusal::kNoKey);
    // Row and plug are both missing here, and the plug is reported. For the key command below, the
    // missing row is reported before the missing key.
    EXPECT_EQ(editor.ResetPlugCommand(std::nullopt, std::nullopt, 0), SceneRefusal::kNoPlug);
    EXPECT_EQ(editor.ResetKeyCommand(std::nullopt, 5, std::nullopt), SceneRefusal::kNoRow);
    EXPECT_EQ(editor.ResetDelay(0, 1), SceneRefusal::kNoRow);
    EXPECT_EQ(editor.Delete(std::nullopt), SceneRefusal::kNoSelection);
    EXPECT_FALSE(editor.changed());
}

TEST_F(SceneEditorTest, MovesSwapCommandsAndKeepTheNumbers) {
    editor.AddPlugCommand(5, 99);
    editor.AddKeyCommand(6, 3);
    editor.AddDelay(4);
    EXPECT_EQ(editor.MoveUp(0), SceneRefusal::kAlreadyFirst);
    EXPECT_EQ(editor.MoveDown(2), SceneRefusal::kAlreadyLast);
    EXPECT_EQ(editor.MoveUp(std::nullopt), SceneRefusal::kNoSelection);
    ASSERT_EQ(editor.MoveDown(0), SceneRefusal::kNone);
    // Key 3 is stored as 131, that is 128 + 3. Only the commands swap, so plug 6 now stands under
    // number 1.
    EXPECT_EQ(editor.rows()[0], (SceneRow{1, uint16_t(131 << 8 | 6)}));
    EXPECT_EQ(editor.rows()[1], (SceneRow{2, uint16_t(99 << 8 | 5)}));
    EXPECT_TRUE(editor.changed());
    EXPECT_EQ(editor.Save(), Stored({{6, 131}, {5, 99}, {kDelayTarget, 4}}));
    EXPECT_FALSE(editor.changed());
}

TEST(CurrentPlugValue, ByKind) {
    EXPECT_EQ(CurrentPlugValue(PlugKind::kSwitch, true, 40), 99);
    EXPECT_EQ(CurrentPlugValue(PlugKind::kSwitch, false, 40), 0);
    EXPECT_EQ(CurrentPlugValue(PlugKind::kDimmer, true, 40), 40);
    // A kind that is neither switch nor dimmer gives 0 even when on with a level of 40.
    EXPECT_EQ(CurrentPlugValue(PlugKind(3), true, 40), 0);
}

}  // namespace
}  // namespace dsptune::testing
