#pragma once
// The editor against the simulated processor with the plug control window open, its IR key files in a
// temporary folder. Plugs can be given to the PC's mirror directly, marked as synchronised, so that a
// test does not depend on what the simulated controller reports.
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "core/plugs/plug_record.h"
#include "gui/app/modeless_windows.h"
#include "gui/app/notice_window.h"
#include "gui/app/plug_window.h"
#include "gui/app/ribbon_layout.h"
#include "gui/app/shell_fixture.h"
#include "gui/app/sync_dialog.h"
#include "gui/plugs/dialog_home_theater.h"
#include "gui/plugs/dlg_zwave_list.h"

namespace dsptune::testing {

inline constexpr uint8_t kPlugFrameOpcode = 0x12, kPlugWriteOpcode = 0x13;

class PlugWindowTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(keys.isValid());
        OverridePlugKeyFolder(keys.path().toStdString());
    }
    void TearDown() override {
        ShellTest::TearDown();
        OverridePlugKeyFolder({});
    }

    // A plug on the mirror: present, with its record.
    void GivePlug(int node, PlugKind kind, const char16_t* name) {
        session.plugs.nodes.SetPresent(node, true);
        session.plugs.memory.SetRecord(node, EncodePlugRecord({uint8_t(kind), name}));
    }
    // The mirror as given (once the shell has started: its start-up empties the mirror), without the
    // window's own synchronisation.
    void GivePlugs() {
        session.plugs.nodes.SetPresent(1, true);
        GivePlug(5, PlugKind::kSwitch, u"台灯");
        GivePlug(6, PlugKind::kDimmer, u"吊灯");
        GivePlug(7, PlugKind::kNone, u"电视");
        session.plugs.synchronised = true;
    }

    // Opens the window by its command and lets a synchronisation it starts end.
    CDialogHomeTheater* OpenPlugs() {
        view().onCommand(kPlugControlId);
        auto* window = qobject_cast<CDialogHomeTheater*>(ShellWindows().find(kPlugControlWindow));
        if (window) {
            QTest::qWait(CDialogHomeTheater::kSyncDelayMs + 50);
            (void)QTest::qWaitFor([] { return !IsSyncDialogShown(); }, kSyncWaitMs);
        }
        return window;
    }

    static QString Notice() { return NoticeWindow() ? NoticeWindow()->text() : QString(); }
    static void ClearNotice() {
        if (NoticeWindow()) NoticeWindow()->close();
        QApplication::processEvents();
    }
    // The control of parent's own (not one of a page inside it: the pages reuse the ids).
    template <typename Widget>
    static Widget* Control(QWidget* parent, int id) {
        const QString name = QStringLiteral("ctrl%1").arg(id);
        if (auto* own = parent->findChild<Widget*>(name, Qt::FindDirectChildrenOnly)) return own;
        return parent->findChild<Widget*>(name);
    }
    static void Click(QWidget* parent, int id) {
        auto* button = Control<QAbstractButton>(parent, id);
        ASSERT_NE(button, nullptr) << id;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Clicks the plug of node on the plug list.
    static void ClickPlug(CDialogHomeTheater& window, int node) {
        QListWidget* list = window.listPage()->list();
        list->doItemsLayout();
        for (int row = 0; row < list->count(); ++row) {
            if (list->item(row)->data(Qt::UserRole).toInt() != node) continue;
            const QRect box = list->visualItemRect(list->item(row));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box.center());
            return;
        }
        ADD_FAILURE() << "no plug " << node;
    }

    // What reached the plug controller and the plug memory.
    std::vector<Bytes> PlugTraffic() {
        std::vector<Bytes> out;
        for (const Bytes& payload : SentWithoutPolls(60))
            if (payload[0] == kPlugFrameOpcode || payload[0] == kPlugWriteOpcode) out.push_back(payload);
        return out;
    }

    QTemporaryDir keys;
};

}  // namespace dsptune::testing
