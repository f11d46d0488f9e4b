#pragma once
// The speaker placement page on its own against the capturing USB device, with the helpers that work
// its controls through real mouse and key events and read back what it sent.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <string>
#include <vector>

#include "core/output/output_test.h"
#include "gui/output/dialog_ssvc.h"
#include "gui/output/ss_volume_panel.h"
#include "gui/shared/language.h"
#include "gui/widgets/up_down.h"

namespace dsptune::testing {

class SpeakerPageTest : public OutputTest {
  protected:
    // Modules of the factory roles' channels in speaker order L CEN R SBL SUB SBR SL SR.
    inline static const std::vector<int> kSpeakerModules{6, 9, 5, 8, 10, 7, 12, 11};

    void SetUp() override {
        OutputTest::SetUp();
        SetLanguageIndex(0);
    }
    void TearDown() override {
        page.reset();
        SetLanguageIndex(0);
        OutputTest::TearDown();
    }

    // The page at the size the editor gives it in its smallest window, writes cleared.
    void Open() {
        page = std::make_unique<CSSVCDlg>(session, nullptr);
        page->resize(1024, 520);
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
        usb.Clear();
    }

    template <class T = QWidget>
    T* Control(int id) const {
        T* control = page->findChild<T*>(QStringLiteral("ctrl%1").arg(id));
        EXPECT_NE(control, nullptr) << "control " << id;
        return control;
    }
    QString Text(int id) const { return Control<QLineEdit>(id)->text(); }
    int SpinValue(int id) const { return Control<CUpDown>(id)->Value(); }

    void Click(int id) {
        QWidget* control = Control(id);
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
    }
    // Replaces the edit's text as the user types it, then presses Enter.
    void Type(int id, const QString& text) {
        auto* edit = Control<QLineEdit>(id);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // One click on the up or down arrow of an up-down control.
    void Step(int id, bool up) {
        auto* arrow = Control<CUpDown>(id)->findChild<QToolButton*>(up ? "up" : "down");
        ASSERT_NE(arrow, nullptr);
        QTest::mouseClick(arrow, Qt::LeftButton, {}, arrow->rect().center());
    }

    CSSVolumePanel& Diagram() const { return page->diagram(); }
    QPoint PixelOf(QPointF metres) const { return Diagram().Mapping().ToPixel(metres).toPoint(); }
    // Presses on the point and, when to is given, drags it there in one step; writes cleared after
    // the press when asked.
    void Drag(int index, QPointF to, bool clearAfterPress = false) {
        const QPoint from = Diagram().PointPixel(index).toPoint();
        QTest::mousePress(&Diagram(), Qt::LeftButton, {}, from);
        if (clearAfterPress) usb.Clear();
        QTest::mouseMove(&Diagram(), PixelOf(to));
        QTest::mouseRelease(&Diagram(), Qt::LeftButton, {}, PixelOf(to));
    }

    // The room geometry record of the last write at EQ block 1390.
    Bytes GeometrySent() const {
        Bytes data;
        for (const Bytes& p : Payloads())
            if (p[0] == op::kEqBlockWrite && (p[1] << 8 | p[2]) == 1390)
                data.assign(p.begin() + 4, p.begin() + 24);
        return data;
    }
    static std::vector<uint32_t> PairWords(float db) {
        const auto words = LevelPairRecord(db, kChannelPairWord2, kChannelPairWord3);
        return {words.begin(), words.end()};
    }
    // The geometry, then the level block and the level pair of each of these modules.
    static std::vector<std::string> GeometryAndLevels(const std::vector<int>& modules) {
        std::vector<std::string> sent{"eq 1390"};
        for (int module : modules) sent = Join({sent, {"eq 1358", Dsp(module, 29)}});
        return sent;
    }

    std::unique_ptr<CSSVCDlg> page;
};

}  // namespace dsptune::testing
