// The output pages' tab row: each click asks the hosting view for the page it names; the Record tab
// shows everywhere, Comp nowhere.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QtTest/QTest>
#include <utility>
#include <vector>

#include "core/state/session.h"
#include "gui/output/output_tab_bar.h"
#include "gui/shared/editor_page.h"

namespace dsptune::testing {
namespace {

// Bare host for the tab row: once the bar's clicks are forwarded, each one surfaces as this page's
// editorRequested signal, which a test can record without a real editor around it.
class HostedPage : public CEditorPage {
  public:
    explicit HostedPage(Session& session) : CEditorPage(session, nullptr) {
        // The page is the bar's Qt parent, so it deletes the bar and tabs() can find it again
        // without a stored pointer.
        ForwardTabClicks(*new COutputTabBar(this), *this);
    }
    int kind() const override { return kEditorOutput; }
    COutputTabBar& tabs() { return *findChild<COutputTabBar*>(); }
};

TEST(OutputTabBar, EachTabAsksForItsPage) {
    Session session;
    HostedPage page(session);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    std::vector<std::pair<int, int>> asked;
    QObject::connect(&page, &CEditorPage::editorRequested,
                     [&](int kind, int argument) { asked.emplace_back(kind, argument); });

    // The argument does not follow the id order: 1072 asks for 1 but 1070 for 2, and 1079 jumps to
    // 7. Speakers and Record are kinds of their own, with argument 0.
    const struct {
        int id;
        std::pair<int, int> request;
    } cases[] = {
        {1069, {kEditorOutput, 0}},   {1072, {kEditorOutput, 1}}, {1070, {kEditorOutput, 2}},
        {1071, {kEditorOutput, 3}},   {1076, {kEditorOutput, 4}}, {1079, {kEditorOutput, 7}},
        {1073, {kEditorSpeakers, 0}}, {1074, {kEditorRecord, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        auto* button = page.findChild<QPushButton*>(QStringLiteral("ctrl%1").arg(c.id));
        ASSERT_NE(button, nullptr);
        // Emptied per tab, so comparing the whole list also fails on a second request from one
        // click.
        asked.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{c.request}));
    }
}

TEST(OutputTabBar, TheRecordTabShowsOnEveryPageAndCompNever) {
    Session session;
    HostedPage page(session);
    // isVisible() is true only while every ancestor is shown, so the page must be up before
    // visibility is checked.
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    COutputTabBar& tabs = page.tabs();
    auto* record = page.findChild<QPushButton*>(QStringLiteral("ctrl1074"));
    auto* comp = page.findChild<QPushButton*>(QStringLiteral("ctrl1075"));
    ASSERT_NE(record, nullptr);
    ASSERT_NE(comp, nullptr);

    tabs.setCurrent(3);
    EXPECT_TRUE(tabs.button(3)->isChecked());
    EXPECT_TRUE(record->isVisible());
    tabs.setCurrent(COutputTabBar::kRecord);
    EXPECT_TRUE(record->isVisible());
    EXPECT_TRUE(record->isChecked());
    // Selecting Record has to release tab 3, leaving one highlight.
    EXPECT_FALSE(tabs.button(3)->isChecked());
    tabs.setCurrent(COutputTabBar::kLocation);
    EXPECT_TRUE(record->isVisible());
    EXPECT_FALSE(comp->isVisible());
}

}  // namespace
}  // namespace dsptune::testing
