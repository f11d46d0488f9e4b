/*
 * Assembles the window from a ribbon, a view and a status bar, and routes commands between them.
 * Ribbon commands and shortcuts meet in onCommand, which offers them to the edit commands first
 * and then to the view; the two EQ controls in the status bar go straight to the view. A timer
 * keeps the panes current, while the EQ controls are updated when the view signals a change or the
 * language switches. Closing asks the view for consent, saves the look and geometry, and then
 * shuts the view down.
 */
#include "gui/app/main_frame.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QShortcut>
#include <QSlider>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

#include "gui/app/app_settings.h"
#include "gui/app/balloon.h"
#include "gui/app/edit_commands.h"
#include "gui/app/master_table.h"
#include "gui/app/mic_ribbon_panels.h"
#include "gui/app/mode_file_commands.h"
#include "gui/app/modeless_windows.h"
#include "gui/app/ribbon_layout.h"
#include "gui/app/status_panes.h"
#include "gui/app/sync_dialog.h"
#include "gui/eq/eq_editor_pane.h"
#include "gui/shared/editor_page.h"
#include "gui/shared/language.h"
#include "gui/widgets/ribbon_app_menu.h"
#include "gui/widgets/ribbon_bar.h"
#include "gui/widgets/ribbon_icons.h"
#include "gui/widgets/ribbon_panel.h"

namespace dsptune {
namespace {

constexpr TextPair kBypassText{"均衡旁路", "Bypass"};
constexpr TextPair kResetEqText{"重置均衡", "Reset EQ"};
// The status bar follows the global state this often (the frame's idle update).
constexpr int kIdleUpdateMs = 200;
constexpr int kVolumePanels = 5;

}  // namespace

// The ribbon is declared before the view, so it is built first and the view can take a reference
// to it. Both are children of the frame, which deletes them.
CMainFrame::CMainFrame(Session& session, const StartConnection& connection)
    : QMainWindow(nullptr),
      ribbon_(new CRibbonBar(this)),
      view_(new CTunerView(session, *ribbon_, this)),
      panes_(nullptr),
      bypass_(new QCheckBox(this)),
      resetEq_(new QPushButton(this)) {
    setProperty(kInstanceProperty, true);
    setWindowTitle(Tr(kTitle));
    setWindowIcon(RibbonIconImage(RibbonIcon::kWindow));
    setMinimumSize(kMinimumWidth, kMinimumHeight);

    BuildRibbon(*ribbon_);
    setMenuWidget(ribbon_);
    setCentralWidget(view_);
    refreshRecentFiles();

    panes_ = new CStatusPanes(session, statusBar());
    PlaceMicPanels(*ribbon_, *panes_);
    TagControl(bypass_, kEqBypassId);
    TagControl(resetEq_, kEqResetId);
    resetEq_->setFlat(true);
    statusBar()->addPermanentWidget(bypass_);
    statusBar()->addPermanentWidget(resetEq_);
    statusBar()->setStyleSheet(
        "QStatusBar { background: qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 #dbe9fa,"
        " stop:1 #c4daf5); color: #15428b; } QStatusBar::item { border: none; }");
    SetBalloonStatusBar(statusBar());

    connect(ribbon_, &CRibbonBar::command, this, &CMainFrame::onCommand);
    connect(ribbon_, &CRibbonBar::categoryChanged, this, &CMainFrame::onCategoryChanged);
    connect(ribbon_, &CRibbonBar::wheelTurned, this, &CMainFrame::onWheel);
    connect(ribbon_->applicationMenu(), &CRibbonAppMenu::recentFileChosen, this,
            [this](const QString& path) { view_->modeFiles().openDocument(path); });
    // clicked is emitted for the user's own clicks and not for setChecked, so updateStatusElements
    // can set the check without sending the command back to the view.
    connect(bypass_, &QCheckBox::clicked, this, [this] { view_->onCommand(kEqBypassId); });
    connect(resetEq_, &QPushButton::clicked, this, [this] { view_->onCommand(kEqResetId); });
    connect(view_, &CTunerView::eqCommandsChanged, this, &CMainFrame::updateStatusElements);
    connect(&LanguageNotifier::Instance(), &LanguageNotifier::languageChanged, this, [this] {
        setWindowTitle(Tr(kTitle));
        updateStatusElements();
    });
    // The button is the connection's context object, so the connection ends with it and the
    // captured pointer is not used after the button is gone.
    connect(view_, &CTunerView::offlineChanged, ribbon_->element(kOfflineId),
            [button = ribbon_->elementAs<QToolButton>(kOfflineId)](bool offline) {
                button->setChecked(offline);
            });
    view_->modeFiles().recentFilesChanged = [this] { refreshRecentFiles(); };
    connect(new QShortcut(QKeySequence::Open, this), &QShortcut::activated, this,
            [this] { onCommand(kOpenIds[0]); });
    connect(new QShortcut(QKeySequence::Save, this), &QShortcut::activated, this,
            [this] { onCommand(kSaveIds[0]); });
    connect(new QShortcut(kPlugControlKey, this), &QShortcut::activated, this,
            [this] { onCommand(kPlugControlId); });

    // Installed on the application rather than the frame, so F7 is seen whichever window or dialog
    // has the focus.
    qApp->installEventFilter(this);

    auto* idle = new QTimer(this);
    connect(idle, &QTimer::timeout, panes_, &CStatusPanes::Refresh);
    idle->start(kIdleUpdateMs);

    // The signals are connected before this call, so a change of offline state or EQ commands
    // during the start already reaches the frame.
    view_->start(connection);
    // onCommand uses edits_ without a null check, so commands may be dispatched only once this
    // object exists.
    edits_ = new CEditCommands(session, *ribbon_, *statusBar(), *this, [this] { view_->refreshWindows(); });
    connect(view_, &CTunerView::imageReplaced, edits_, &CEditCommands::imageReplaced);
    panes_->Refresh();
    updateStatusElements();
}

CMainFrame::~CMainFrame() {
    // Covers a frame destroyed without being closed. After an accepted close this is a second
    // call, so shutdown() has to tolerate being repeated.
    view_->shutdown();
}

void CMainFrame::raiseToFront() {
    // Done only when minimised, because showNormal() would also take a maximised window out of
    // that state.
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
}

void CMainFrame::onCommand(int id) {
    if (id == kExitId) {
        close();
        return;
    }
    // A command the edit commands accept stops here; the view sees just the ids they turn down.
    if (edits_->handle(id)) return;
    view_->onCommand(id);
    // The button's own toggle is undone when leaving offline work found no device.
    if (id == kOfflineId) ribbon_->elementAs<QToolButton>(kOfflineId)->setChecked(view_->offline());
}

void CMainFrame::onCategoryChanged(int index) {
    // Categories are told apart by name. Those that are neither Input nor Output leave the view as
    // it is; for the two, the flag passed is true for Output.
    const QString name = ribbon_->categoryName(index);
    if (IsInputCategoryName(name) || IsOutputCategoryName(name))
        view_->onCategoryChanged(IsOutputCategoryName(name));
}

// Finds the value under the pointer and moves it one step per event, whatever the size of delta:
// 120 and 240 both give 1. With twin 1 and the pointer over panel 0, the slider stepped is 32858.
void CMainFrame::onWheel(const QPoint& globalPosition, int delta) {
    const int category = ribbon_->activeCategory();
    const QString name = ribbon_->categoryName(category);
    if (delta == 0 || (!IsInputCategoryName(name) && !IsOutputCategoryName(name))) return;
    const int step = delta > 0 ? 1 : -1;
    const size_t twin = size_t(ActiveTwin(*ribbon_));
    auto under = [&](QWidget* widget) {
        return widget && widget->isVisible() &&
               widget->rect().contains(widget->mapFromGlobal(globalPosition));
    };
    // The first five panels stand in the same order as kMasterValues, so one index serves both,
    // and the whole panel area reacts to the wheel.
    for (int i = 0; i < kVolumePanels; ++i) {
        if (under(ribbon_->panel(category, i))) {
            view_->stepValue(kMasterValues[size_t(i)].sliders[twin], step);
            return;
        }
    }
    // Panel 5 belongs to the pitch while entry 5 of the table is the noise gate, so index matching
    // ends here and the pointer must be over the slider itself.
    for (int sliderId : {kPitchSliders[twin], kMasterValues[kNoiseGateIndex].sliders[twin]}) {
        if (under(ribbon_->element(sliderId))) {
            view_->stepValue(sliderId, step);
            return;
        }
    }
}

// There may be no page, or a page without an EQ pane. In both cases the controls are disabled and
// the bypass check is cleared.
void CMainFrame::updateStatusElements() {
    const CEditorPage* page = view_->editor();
    const CEqEditorPane* eq = page ? page->eqPane() : nullptr;
    const bool hasEq = eq != nullptr;
    bypass_->setText(Tr(kBypassText));
    resetEq_->setText(Tr(kResetEqText));
    bypass_->setEnabled(hasEq);
    resetEq_->setEnabled(hasEq);
    bypass_->setChecked(hasEq && eq->Bypassed());
}

void CMainFrame::refreshRecentFiles() {
    ribbon_->applicationMenu()->setRecentFiles(RecentFiles());
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    // The filter sees events for every object in the application's main thread, so objects that
    // are not widgets are passed over first.
    if (event->type() == QEvent::KeyRelease && watched->isWidgetType()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A held key produces repeated release events, which isAutoRepeat() screens out. Returning
        // true below keeps the event from travelling on to parent widgets, where it would open the
        // window again.
        if (key->key() == Qt::Key_F7 && !key->isAutoRepeat() && !IsSyncDialogShown()) {
            ShellWindows().open(kMachineSettingsWindow, 0, this);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// An ignored event keeps the window open with nothing stored. Once shutDown_ is set, a further
// close is accepted without a second question, store or shutdown.
void CMainFrame::closeEvent(QCloseEvent* event) {
    if (!shutDown_ && !view_->confirmClose()) {
        event->ignore();
        return;
    }
    if (!shutDown_) {
        StoreApplicationLook();
        StoreWindowGeometry(*this);
        view_->shutdown();
    }
    shutDown_ = true;
    event->accept();
}

}  // namespace dsptune
