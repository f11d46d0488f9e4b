// The main frame and its ribbon: the minimum size, the slider settings and the tab row.
#include <QLayout>
#include <QScreen>
#include <QSlider>
#include <QToolButton>
#include <algorithm>

#include "gui/app/app_settings.h"
#include "gui/app/ribbon_layout.h"
#include "gui/app/shell_fixture.h"
#include "gui/shared/profile.h"
#include "gui/widgets/ribbon_bar.h"

namespace dsptune::testing {
namespace {

// The tests here run the whole main window through the shell fixture and check its size limit, the
// geometry kept between two runs, the ribbon sliders and the tab row. StartShell comes first in
// each of them, because the frame and ribbon are used straight after it. SwitchTo changes the
// language by clicking the language button, as a user would, and clicks only when the wanted
// language is not yet the current one. One click is enough in either direction, as the languages
// are 0 and 1.
void SwitchTo(CRibbonBar& ribbon, int language) {
    if (LanguageIndex() != language)
        QTest::mouseClick(ribbon.elementAs<QToolButton>(kLanguageId), Qt::LeftButton);
    ASSERT_EQ(LanguageIndex(), language);
}

TEST_F(ShellTest, FrameCannotBeMadeSmallerThan1040By700InEitherLanguage) {
    StartShell(false);
    // With 1 first and 0 second, at least the second pass has to click the language button,
    // whatever language the shell starts in.
    for (int language : {1, 0}) {
        SwitchTo(ribbon(), language);
        frame->resize(600, 400);
        EXPECT_EQ(frame->size(), QSize(1040, 700)) << "language " << language;
        // The ribbon, page and status bar fit at that size.
        EXPECT_LE(frame->layout()->minimumSize().width(), 1040) << "language " << language;
    }
}

// A first run opens at the screen's available size up to 1600 x 900, never below the minimum; later
// runs open where the window was when the editor closed.
TEST_F(ShellTest, FirstRunFitsTheScreenAndLaterRunsRestoreTheLastGeometry) {
    const QSize minimum(CMainFrame::kMinimumWidth, CMainFrame::kMinimumHeight);
    // Each pair is an available screen size and the window size expected for it: 2560 x 1400 is
    // cut to 1600 x 900, 1366 x 728 lies between the limits and stays, and 800 x 600 is raised to
    // the minimum although the window is then larger than the screen.
    const std::pair<QSize, QSize> screens[] = {
        {{2560, 1400}, {1600, 900}}, {{1366, 728}, {1366, 728}}, {{800, 600}, {1040, 700}}};
    for (const auto& [available, size] : screens) EXPECT_EQ(FirstRunWindowSize(available, minimum), size);

    // Without a stored geometry the next restore counts as a first run, whatever an earlier test
    // left in the profile.
    OpenProfile()->remove("WindowGeometry");
    StartShell(false);
    RestoreWindowGeometry(*frame);
    const QSize available = frame->screen()->availableGeometry().size();
    EXPECT_EQ(frame->size(), FirstRunWindowSize(available, minimum));
    frame->setGeometry(30, 40, 1100, 760);
    ASSERT_TRUE(frame->close());
    // The first frame is gone before the second starts, so 1100 x 760 can only come from what was
    // stored. That size is above the minimum, so no clamping hides a wrong value.
    frame.reset();
    StartShell(false);
    RestoreWindowGeometry(*frame);
    EXPECT_EQ(frame->size(), QSize(1100, 760));
}

TEST_F(ShellTest, RibbonSlidersHaveTheirWidthsAndRanges) {
    StartShell(false);
    const struct {
        std::vector<int> ids;
        int width, minimum, maximum;
    } groups[] = {
        {{32829, 32858, 32830, 32861, 32918, 32919, 32806, 32864, 32831, 32867}, 90, 0, 99},  // volumes
        {{32846, 32879}, 100, 0, 100},                                                        // noise gate
        {{32841, 32880}, 100, -5, 5},                                                         // pitch
    };
    for (const auto& group : groups) {
        for (int id : group.ids) {
            QSlider* s = slider(id);
            ASSERT_NE(s, nullptr) << id;
            EXPECT_EQ(s->width(), group.width) << id;
            EXPECT_EQ(std::pair(s->minimum(), s->maximum()), std::pair(group.minimum, group.maximum)) << id;
            EXPECT_EQ(s->singleStep(), 1) << id;
        }
    }
}

TEST_F(ShellTest, TabRowAndApplicationMenuFollowTheLanguageInTheirOrder) {
    StartShell(false);
    const int row[] = {kNetworkId, kOfflineId, kFeaturesId, 32922, 32811, kRemoteId, kLanguageId, kAboutId};
    const struct {
        int language;
        std::vector<const char*> captions;  // the row's texts, then Open, Save and Exit
    } cases[] = {
        {1,
         {"Connect IP", "Work offline", "Features", "Input Source", "Reset", "Remote control", "中/EN", "",
          "Open(&O)", "Save(&S)", "Exit(&X)"}},
        {0,
         {"网络连接", "离线工作", "特色功能", "输入源", "机器复位", "遥控学习", "中/EN", "", "打开(&O)",
          "保存(&S)", "退出(&X)"}},
    };
    for (const auto& c : cases) {
        SwitchTo(ribbon(), c.language);
        EXPECT_EQ(frame->windowTitle(),
                  c.language == 1 ? "Effect Processor Tuner v1.4.3" : "效果器调音软件v1.4.3");
        std::vector<QString> shown;
        // Starting at -1 lets a first button at x = 0 pass the strict comparison below.
        int left = -1;
        for (int id : row) {
            auto* button = ribbon().elementAs<QToolButton>(id);
            ASSERT_NE(button, nullptr) << id;
            // Positions are mapped to the ribbon, so they can be compared even if the buttons have
            // different parents.
            EXPECT_GT(button->mapTo(&ribbon(), QPoint()).x(), left) << id;
            left = button->mapTo(&ribbon(), QPoint()).x();
            shown.push_back(button->text());
        }
        for (int id : {57601, 57603, kExitId}) shown.push_back(ribbon().elementAs<QToolButton>(id)->text());
        // The form with both end iterators also compares the lengths, so a missing or extra
        // caption fails.
        EXPECT_TRUE(std::equal(shown.begin(), shown.end(), c.captions.begin(), c.captions.end(),
                               [](const QString& a, const char* b) { return a == QString::fromUtf8(b); }))
            << "language " << c.language;
    }
}

}  // namespace
}  // namespace dsptune::testing
