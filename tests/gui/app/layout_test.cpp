// Every page the view can host, every ribbon category with its folded panels' pop-ups and every window
// the editor opens, in both languages at the smallest and a large window size: no label, button, edit
// or group title shows less than its whole text.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <climits>
#include <set>
#include <string>
#include <vector>

#include "gui/app/device_info_dialog.h"
#include "gui/app/input_pages.h"
#include "gui/app/master_table.h"
#include "gui/app/modeless_windows.h"
#include "gui/app/network_dialog.h"
#include "gui/app/notice_window.h"
#include "gui/app/output_pages.h"
#include "gui/app/shell_fixture.h"
#include "gui/eq/eq_editor.h"
#include "gui/eq/eq_editor_pane.h"
#include "gui/plugs/dialog_home_theater.h"
#include "gui/plugs/dlg_zwave_edit.h"
#include "gui/plugs/dlg_zwave_light.h"
#include "gui/plugs/dlg_zwave_switch.h"
#include "gui/plugs/plug_shell.h"
#include "gui/plugs/wait_dlg.h"
#include "gui/shared/editor_page.h"
#include "gui/widgets/ribbon_panel.h"

namespace dsptune::testing {
namespace {

QString Plain(QString text) {
    return text.remove(QLatin1Char('&'));
}

int LinesWidth(const QFontMetrics& metrics, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// The width the widget needs to show its whole text, or 0 when it shows none.
int NeededWidth(const QWidget* widget) {
    const QFontMetrics metrics = widget->fontMetrics();
    if (auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->text().isEmpty() || Qt::mightBeRichText(label->text())) return 0;
        // A wrapped text fits when all its lines do.
        if (label->wordWrap()) return label->heightForWidth(label->width()) <= label->height() ? 0 : INT_MAX;
        const int frame = widget->width() - label->contentsRect().width();
        return LinesWidth(metrics, label->text()) + frame + 2 * label->margin();
    }
    if (qobject_cast<const QCheckBox*>(widget) || qobject_cast<const QRadioButton*>(widget) ||
        qobject_cast<const QToolButton*>(widget)) {
        const auto* button = static_cast<const QAbstractButton*>(widget);
        return button->text().isEmpty() ? 0 : button->sizeHint().width();
    }
    if (auto* button = qobject_cast<const QPushButton*>(widget)) {
        if (button->text().isEmpty()) return 0;
        const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        return LinesWidth(metrics, Plain(button->text())) + icon + 8;
    }
    if (auto* edit = qobject_cast<const QLineEdit*>(widget))
        return edit->text().isEmpty() ? 0 : metrics.horizontalAdvance(edit->text()) + 8;
    if (auto* group = qobject_cast<const QGroupBox*>(widget))
        return group->title().isEmpty() ? 0 : metrics.horizontalAdvance(Plain(group->title())) + 16;
    return 0;
}

// One text that does not fit: where, what, how wide it is shown and how wide it is.
std::string Cut(const QWidget* widget, int shown, int needed) {
    const QString name = widget->objectName().isEmpty()
                             ? QString::fromLatin1(widget->metaObject()->className())
                             : widget->objectName();
    QString text;
    if (auto* label = qobject_cast<const QLabel*>(widget)) text = label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(widget)) text = button->text();
    if (auto* edit = qobject_cast<const QLineEdit*>(widget)) text = edit->text();
    if (auto* group = qobject_cast<const QGroupBox*>(widget)) text = group->title();
    return QStringLiteral("%1 \"%2\" in %3: %4 px of %5")
        .arg(name, text, widget->window()->metaObject()->className())
        .arg(shown)
        .arg(needed)
        .toStdString();
}

// The visible width is the part its ancestors leave visible.
void CollectCut(const QWidget* window, std::set<std::string>& cut) {
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(window) || widget->isWindow()) continue;
        const int needed = NeededWidth(widget);
        if (needed == 0) continue;
        const int shown = widget->visibleRegion().boundingRect().width();
        if (shown < needed) cut.insert(Cut(widget, shown, needed));
    }
}

// The plug control window's other two pages and the windows it opens: a property dialog, the dimmer
// and switch windows of two plugs and a wait dialog.
void CheckPlugWindows(std::set<std::string>& cut) {
    auto* plugs = qobject_cast<CDialogHomeTheater*>(ShellWindows().find(kPlugControlWindow));
    ASSERT_NE(plugs, nullptr);
    for (auto page :
         {CDialogHomeTheater::kScenePage, CDialogHomeTheater::kLearnPage, CDialogHomeTheater::kListPage}) {
        plugs->showPage(page);
        QApplication::processEvents();
        CollectCut(plugs, cut);
    }
    const PlugShell shell;
    CDlgZwaveEdit property(
        CDlgZwaveEdit::Mode::kAdd, 0, 1, {}, {}, shell, [] { return true; }, plugs);
    CDlgZwaveLight dimmer(6, QStringLiteral("调压1"), 50, plugs);
    CDlgZwaveSwitch plug(5, QStringLiteral("开关1"), plugs);
    CWaitDlg wait({QStringLiteral("请长按3秒第二次确认"), 0x4A, 0, 0}, plugs);
    for (QWidget* window : std::initializer_list<QWidget*>{&property, &dimmer, &plug, &wait}) {
        window->show();
        QApplication::processEvents();
        CollectCut(window, cut);
        window->hide();
    }
}

struct WindowSize {
    int width, height;
};
constexpr WindowSize kSizes[] = {{1040, 700}, {1600, 900}};

class LayoutTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        RegisterInputPages();
        RegisterOutputPages();
        StartShell();
    }

    // The frame with the page shown, and the page again with its band detail in place of the band list.
    void CheckFrame(std::set<std::string>& cut) {
        CollectCut(frame.get(), cut);
        CEqEditorPane* eq = view().editor() ? view().editor()->eqPane() : nullptr;
        if (!eq) return;
        eq->Editor()->PanelBandPressed(0);
        CollectCut(frame.get(), cut);
        eq->ReloadEqEditor();
    }

    // Every ribbon category, and the pop-up of each folded panel open.
    void CheckRibbon(std::set<std::string>& cut) {
        for (int category = 0; category < ribbon().categoryCount(); ++category) {
            ribbon().setActiveCategory(category);
            QApplication::processEvents();
            CollectCut(frame.get(), cut);
            for (int i = 0; i < ribbon().panelCount(category); ++i) {
                CRibbonPanel* panel = ribbon().panel(category, i);
                if (!panel->isFolded()) continue;
                QTest::mouseClick(panel->foldButton(), Qt::LeftButton);
                CollectCut(panel->popup(), cut);
                panel->popup()->close();
            }
        }
        ribbon().setActiveCategory(0);
    }

    // The windows the editor opens, each checked once it has laid itself out.
    void CheckWindows(std::set<std::string>& cut) {
        CAboutDlg about(session, frame.get());
        about.show();
        QApplication::processEvents();
        CollectCut(&about, cut);
        about.close();

        ShowNotice(QStringLiteral("Notice"), 60000);
        CNetworkDlg* network = ShowNetworkDialog(view().connector(), frame.get());
        ModelessWindows& windows = ShellWindows();
        for (int id : windows.offered()) windows.open(id, 0, frame.get());
        QApplication::processEvents();
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window != frame.get() && window->isVisible()) CollectCut(window, cut);
        CheckPlugWindows(cut);
        delete network;
        for (int id : windows.offered())
            if (QWidget* window = windows.find(id)) delete window;
    }
};

TEST_F(LayoutTest, EveryTextFitsOnEveryPageAndWindowInBothLanguagesAtBothSizes) {
    const std::vector<int> kinds = RegisteredEditorKinds();
    ASSERT_FALSE(kinds.empty());
    for (int language : {0, 1}) {
        if (LanguageIndex() != language) view().onCommand(32805);
        for (const char* model : {"ROWAN", "PINE"}) {
            session.device.identity.setModelName(model);
            for (const WindowSize& size : kSizes) {
                frame->resize(size.width, size.height);
                QApplication::processEvents();
                std::set<std::string> cut;
                for (int kind : kinds) {
                    view().ShowEditor(kind, 0);
                    if (view().editor()) view().editor()->refresh();
                    QApplication::processEvents();
                    CheckFrame(cut);
                }
                CheckRibbon(cut);
                CheckWindows(cut);
                const std::string where = std::string(language == 0 ? "zh " : "en ") + model + " " +
                                          std::to_string(size.width) + "x" + std::to_string(size.height);
                std::string list;
                for (const std::string& text : cut) list += "\n  " + text;
                EXPECT_TRUE(cut.empty()) << where << ":" << list;
            }
        }
    }
}

}  // namespace
}  // namespace dsptune::testing
