// A ribbon category after the first is built on its first showing or look-up, its steps in order, and
// the look-up by id follows elements that come and go.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QToolButton>
#include <memory>

#include "gui/widgets/ribbon_bar.h"
#include "gui/widgets/ribbon_panel.h"

namespace dsptune {
namespace {

constexpr int kFirstLabel = 100, kSecondLabel = 200, kSecondButton = 201;

// Each step notes a number of its own, c * 10 for the first step of either category (0 and 10) and
// 11 for the second step of category 1, so stepsRun shows both which steps ran and their order.
// The steps capture this, so the object has to stay where it was constructed.
struct TwoCategories {
    CRibbonBar ribbon;
    std::vector<int> stepsRun;
    TwoCategories() {
        for (int c : {0, 1}) {
            ribbon.addCategory(QStringLiteral("c%1").arg(c));
            ribbon.buildWhenShown(c, [this, c] {
                stepsRun.push_back(c * 10);
                ribbon.addPanel(c, QStringLiteral("p"))->addLabel(c == 0 ? kFirstLabel : kSecondLabel, "x");
            });
        }
        // This step asks for the panel the step before it added, so it works only if steps run in
        // the order given. The panel look-up here happens while category 1 is being built.
        ribbon.buildWhenShown(1, [this] {
            stepsRun.push_back(11);
            ribbon.panel(1, 0)->addLargeButton(kSecondButton, "b", {});
        });
    }
};

TEST(RibbonBarTest, LaterCategoriesWaitForTheirFirstShowingOrLookUp) {
    const struct {
        const char* how;
        std::function<void(CRibbonBar&)> ask;
    } cases[] = {
        {"shown", [](CRibbonBar& ribbon) { ribbon.setActiveCategory(1); }},
        {"element", [](CRibbonBar& ribbon) { EXPECT_NE(ribbon.element(kSecondButton), nullptr); }},
        {"panel", [](CRibbonBar& ribbon) { EXPECT_NE(ribbon.panel(1, 0), nullptr); }},
    };
    // Each case needs a fresh ribbon, since a category is built only once and the first case would
    // use that up.
    for (const auto& c : cases) {
        TwoCategories t;
        // The spy is attached after the constructor has already built category 0, so the count of
        // 1 below is category 1 alone.
        QSignalSpy built(&t.ribbon, &CRibbonBar::categoryBuilt);
        EXPECT_EQ(t.stepsRun, std::vector<int>{0}) << c.how;
        EXPECT_FALSE(t.ribbon.isBuilt(1));
        EXPECT_NE(t.ribbon.builtElement(kFirstLabel), nullptr);
        EXPECT_EQ(t.ribbon.builtElement(kSecondLabel), nullptr);
        EXPECT_FALSE(t.ribbon.isBuilt(1)) << "builtElement builds nothing";

        c.ask(t.ribbon);
        EXPECT_EQ(t.stepsRun, (std::vector<int>{0, 10, 11})) << c.how;
        ASSERT_EQ(built.count(), 1) << c.how;
        EXPECT_EQ(built.at(0).at(0).toInt(), 1);
        EXPECT_NE(t.ribbon.builtElement(kSecondLabel), nullptr) << c.how;

        t.ribbon.setActiveCategory(0);
        t.ribbon.setActiveCategory(1);
        EXPECT_EQ(built.count(), 1) << "built once: " << c.how;
    }
}

TEST(RibbonBarTest, LookUpByIdFollowsElementsThatComeGoAndChangeTheirId) {
    TwoCategories t;
    QWidget* label = t.ribbon.element(kFirstLabel);
    ASSERT_NE(label, nullptr);
    // The look-up goes by the current value of the ctrlId property: after the change 300 finds the
    // label and 100 finds nothing.
    label->setProperty("ctrlId", 300);
    EXPECT_EQ(t.ribbon.element(300), label);
    EXPECT_EQ(t.ribbon.builtElement(kFirstLabel), nullptr);
    // Deleting the widget directly, without telling the ribbon, must leave no stale pointer behind
    // its id. Id 100 is free by then and goes to a button of another kind.
    delete label;
    EXPECT_EQ(t.ribbon.builtElement(300), nullptr);
    QToolButton* added = t.ribbon.addTabButton(kFirstLabel, "t");
    EXPECT_EQ(t.ribbon.element(kFirstLabel), added);
}

}  // namespace
}  // namespace dsptune
