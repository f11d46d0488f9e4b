// The wireless-microphone panels of the ribbon: fed by the status report, in place in a wide window,
// folded into a button whose pop-up shows the same readouts at the smallest width.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <vector>

#include "gui/app/mic_ribbon_panels.h"
#include "gui/app/ribbon_layout.h"
#include "gui/app/shell_fixture.h"
#include "gui/app/status_panes.h"
#include "gui/widgets/ribbon_panel.h"

namespace dsptune::testing {
namespace {

// The test writes known bytes into the device's status, has the status panes refresh, and reads
// the resulting texts back from the labels. It repeats this for both languages, a wide and a
// narrow window, and the input and output categories. The two helpers find the microphone panel by
// its caption and the category tab by its role, so the test depends on no fixed panel index.
// Polling has to be off before the bytes are written, or a report could replace them.
class MicPanelsTest : public ShellTest {
  protected:
    // Gives the first panel whose caption matches, or null when the category has none; the test
    // asserts on that before using it.
    CRibbonPanel* micPanel(int category) {
        for (int i = 0; i < ribbon().panelCount(category); ++i)
            if (IsMicPanelCaption(ribbon().panel(category, i)->caption())) return ribbon().panel(category, i);
        return nullptr;
    }
    // The category number is used as an index into the tabs in the order findChildren returns
    // them, so tabs must be created in category order. at() throws for a missing tab instead of
    // reading past the end.
    QToolButton* categoryTab(int category) {
        std::vector<QToolButton*> tabs;
        for (QToolButton* button : ribbon().findChildren<QToolButton*>())
            if (button->property("ribbonRole").toString() == "tab") tabs.push_back(button);
        return tabs.at(size_t(category));
    }
};

TEST_F(MicPanelsTest, ReadoutsFollowTheStatusReportInPlaceOrInTheFoldedPanelsPopup) {
    StartShell();
    // The readouts show the bytes set here, not the simulated processor's next report.
    session.link.statusPollEnabled = false;
    // A poll asked for before the switch-off may still be under way. The wait comes before the
    // bytes are set, so that a late reply does not overwrite them.
    session.WaitUntilSent(kReplyWait);
    // Microphone A: RF 231, AF 10, channel 12, battery 200; microphone B: RF 171, AF 1, channel 199,
    // battery 170.
    const uint8_t status[] = {231, 10, 12, 200, 171, 1, 199, 170};
    // The eight bytes go to offsets 8 to 15, microphone A in 8 to 11 and microphone B in 12 to 15.
    for (size_t i = 0; i < std::size(status); ++i) session.device.status.Set(8 + i, status[i]);
    // The first index is the language and the second the readout's place: three texts for
    // microphone A, then three for B.
    const char* const kTexts[2][6] = {
        {"RF:■■■■■ AF:■■■■__", "频率:671.25MHz", "电   量:■■■■__", "RF:■■______ AF:■_______",
         "频率:767.25MHz", "电   量:■_______"},
        {"RF:■■■■■ AF:■■■■__", "Freq:671.25MHz", "Battary: ■■■■__", "RF:■■______ AF:■_______",
         "Freq:767.25MHz", "Battary: ■_______"},
    };
    struct Case {
        int width, height;
        bool folded;
    } const cases[] = {{1600, 900, false}, {1040, 700, true}};
    for (int language : {0, 1}) {
        if (LanguageIndex() != language) view().onCommand(kLanguageId);
        for (const Case& c : cases) {
            frame->resize(c.width, c.height);
            for (int category : {kInputCategory, kOutputCategory}) {
                QTest::mouseClick(categoryTab(category), Qt::LeftButton);
                ASSERT_EQ(ribbon().activeCategory(), category);
                frame->panes().Refresh();
                // Lets pending layout and show events run before folding and visibility are
                // checked.
                QApplication::processEvents();
                const std::string where =
                    std::to_string(language) + " " + std::to_string(c.width) + " " + std::to_string(category);
                CRibbonPanel* panel = micPanel(category);
                ASSERT_NE(panel, nullptr) << where;
                EXPECT_EQ(panel->caption(), language == 0 ? "无线话筒" : "Wireless mics") << where;
                ASSERT_EQ(panel->isFolded(), c.folded) << where;
                EXPECT_EQ(panel->foldButton()->isVisible(), c.folded) << where;
                if (c.folded) QTest::mouseClick(panel->foldButton(), Qt::LeftButton);
                // A folded panel's labels must sit in the pop-up, which is a window of its own;
                // otherwise their window is the main frame.
                QWidget* shownIn = c.folded ? static_cast<QWidget*>(panel->popup()) : frame.get();
                EXPECT_TRUE(shownIn->isVisible()) << where;
                for (int k = 0; k < kMicPaneSecondPlace; ++k) {
                    // Each category has its own run of kMicPaneSecondPlace ids, so category 1
                    // begins right after the last id of category 0.
                    const int id = kMicPaneFirstId + category * kMicPaneSecondPlace + k;
                    auto* readout = ribbon().elementAs<QLabel>(id);
                    ASSERT_NE(readout, nullptr) << where << " " << id;
                    EXPECT_TRUE(readout->isVisible()) << where << " " << id;
                    EXPECT_EQ(readout->window(), shownIn) << where << " " << id;
                    EXPECT_EQ(readout->text(), QString::fromUtf8(kTexts[language][k])) << where << " " << id;
                }
                if (c.folded) {
                    // Kept current while open.
                    session.device.status.Set(8, 0);
                    frame->panes().Refresh();
                    // Byte 8 is now 0, so the RF bar is empty while the AF bar, fed by byte 9,
                    // keeps its four blocks.
                    EXPECT_EQ(
                        ribbon().elementAs<QLabel>(kMicPaneFirstId + category * kMicPaneSecondPlace)->text(),
                        "RF:_________ AF:■■■■__")
                        << where;
                    // The byte is put back and the pop-up closed because the following passes
                    // expect the first RF text again and open the pop-up themselves.
                    session.device.status.Set(8, status[0]);
                    panel->popup()->close();
                }
            }
        }
    }
}

}  // namespace
}  // namespace dsptune::testing
