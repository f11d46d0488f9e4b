// The speaker placement page's channel strip and captions: each placement volume slider writes its own
// channel, the Locate boxes locate one speaker at a time, and every caption comes from the language
// table and fits where the page put it, in both languages.
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "core/output/channel_settings.h"
#include "core/output/room.h"
#include "core/state/parameter_table.h"
#include "gui/widgets/bmp_slider.h"
#include "speaker_page_fixture.h"

namespace dsptune::testing {
namespace {

TEST_F(SpeakerPageTest, PlacementVolumeSliderWritesAddress24OfItsChannel) {
    const struct {
        int channel;
        Qt::Key key;
        int percent;
    } cases[] = {{0, Qt::Key_End, 500}, {3, Qt::Key_Right, 101}, {7, Qt::Key_Home, 0}};
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.channel);
        usb.Clear();
        QTest::keyClick(Control(CSSVCDlg::kVolumeSliderFirst + c.channel), c.key);
        const uint8_t module = uint8_t(5 + c.channel);
        EXPECT_EQ(Sent(), std::vector<std::string>{Dsp(module, 24)});
        EXPECT_EQ(WordsSent(module, 24), std::vector<uint32_t>{EncodeParameterWord(1, c.percent)});
        EXPECT_EQ(session.shadows.Get(module, 24), c.percent);
        EXPECT_EQ(Control<QLabel>(CSSVCDlg::kVolumeValueFirst + c.channel)->text(),
                  QString::asprintf("%d%%", c.percent));
    }
}

// Factory roles: CH 3 plays SBR (7), CH 6 SUB (4).
TEST_F(SpeakerPageTest, LocateBoxesLocateOneSpeakerAtATime) {
    const struct {
        const char* name;
        int channel;  // whose box is clicked
        uint8_t role;
        int checked;  // the only checked box, or -1
    } steps[] = {
        {"CH 6 on", 5, 4, 5},
        {"CH 3 on", 2, 7, 2},
        {"CH 3 off", 2, kNoRole, -1},
    };
    Open();
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        usb.Clear();
        Click(CSSVCDlg::kLocateBoxes[size_t(s.channel)]);
        EXPECT_EQ(Sent(), (std::vector<std::string>{"eq 1414", "dsp 4.38"}));
        EXPECT_EQ(WordsSent(4, 38), std::vector<uint32_t>{s.role});
        EXPECT_EQ(LocatedRole(session), s.role);
        for (int ch = 0; ch < kOutputChannelCount; ++ch)
            EXPECT_EQ(Control<QCheckBox>(CSSVCDlg::kLocateBoxes[size_t(ch)])->isChecked(), ch == s.checked)
                << "CH " << ch + 1;
    }
}

// The box shown is the first channel playing the located role, and only while connected.
TEST_F(SpeakerPageTest, RefreshShowsTheLocatedChannelWhileConnected) {
    Open();
    const auto checked = [this] {
        std::vector<int> on;
        for (int ch = 0; ch < kOutputChannelCount; ++ch)
            if (Control<QCheckBox>(CSSVCDlg::kLocateBoxes[size_t(ch)])->isChecked()) on.push_back(ch);
        return on;
    };
    WriteRole(session, 6, kRoleSub);  // CH 7 becomes a second SUB after CH 6
    WritePlacementVolume(session, 6, 250);
    session.device.eqBlock[1414] = 4;
    page->refresh();
    EXPECT_EQ(checked(), std::vector<int>{5});
    EXPECT_EQ(Control<QLabel>(CSSVCDlg::kRoleLabelFirst + 6)->text(), "(超低)");
    EXPECT_EQ(Control<CXBmpSlider>(CSSVCDlg::kVolumeSliderFirst + 6)->Pos(), 250);
    EXPECT_EQ(Control<QLabel>(CSSVCDlg::kVolumeValueFirst + 6)->text(), "250%");

    session.device.eqBlock[1414] = kNoRole;
    session.link.connected = false;
    page->refresh();
    EXPECT_EQ(checked(), std::vector<int>{5});
    session.link.connected = true;
    page->refresh();
    EXPECT_TRUE(checked().empty());
}

// Every shown control of the page lies inside it; labels and buttons are as wide as their captions
// need, and no two controls other than the group frames overlap.
void ExpectCaptionsFit(const QWidget& page) {
    const QList<QWidget*> all = page.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    QList<QWidget*> shown;
    for (QWidget* control : all)
        if (control->isVisible()) shown.push_back(control);
    for (QWidget* control : shown) {
        const std::string name = control->objectName().toStdString();
        EXPECT_TRUE(page.rect().contains(control->geometry())) << name;
        if (qobject_cast<QLabel*>(control) || qobject_cast<QAbstractButton*>(control)) {
            EXPECT_LE(control->sizeHint().width(), control->width()) << name;
        }
        if (qobject_cast<QGroupBox*>(control)) continue;
        for (QWidget* other : shown) {
            if (other == control || qobject_cast<QGroupBox*>(other)) continue;
            EXPECT_FALSE(control->geometry().intersects(other->geometry()))
                << name << " / " << other->objectName().toStdString();
        }
    }
}

// Each language's table over the page: the captions of both, and every caption fits its control
// without running into a neighbour, in a small and in a large page.
TEST_F(SpeakerPageTest, CaptionsComeFromTheTableAndFitInBothLanguages) {
    const struct {
        int language;
        std::vector<std::pair<int, const char*>> captions;
    } cases[] = {
        {0,
         {{1007, "房间大小"},
          {1229, "宽(m)"},
          {1239, "立即修改"},
          {1006, "听众位置"},
          {1002, "声源的位置"},
          {1022, "后环绕左"},
          {1073, "声场定位"},
          {1069, "通道1"},
          {1231, "定位"},
          {1123, "(前置右)"}}},
        {1,
         {{1007, "Room size"},
          {1139, "Length(m)"},
          {1005, "Unit:m"},
          {1238, "Center"},
          {1216, "Reset"},
          {1017, "SBR"},
          {1073, "Location"},
          {1079, "CH 8"},
          {1241, "Locate"},
          {1124, "(CH-L)"}}},
    };
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        SetLanguageIndex(c.language);
        ASSERT_TRUE(load_language_table());
        page->retranslate();
        for (const auto& [id, caption] : c.captions) {
            QWidget* control = Control(id);
            const char* property = qobject_cast<QGroupBox*>(control) ? "title" : "text";
            EXPECT_EQ(control->property(property).toString(), QString::fromUtf8(caption)) << id;
        }
        // The page area of the smallest and of a large editor window.
        for (const QSize size : {QSize(1024, 520), QSize(1600, 720)}) {
            SCOPED_TRACE(size.width());
            page->resize(size);
            ASSERT_EQ(page->size(), size);
            ExpectCaptionsFit(*page);
        }
    }
}

}  // namespace
}  // namespace dsptune::testing
