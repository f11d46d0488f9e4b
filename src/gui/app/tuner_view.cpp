/*
 * Hosts one editing page at a time and passes ribbon commands, link events and window requests on
 * to the objects that handle them. The constructor wires signals and registers window factories;
 * start() then resets the device state, hands events_ to the session, starts the device watcher,
 * shows the first page and arms connectTimer_. Commands go through onCommand() to the master
 * controls, the mode slots, the files or the page's EQ pane, and what remains goes to
 * openWindow(). Pages and windows share the one session, so after a change they are refreshed from
 * it rather than from each other.
 */
#include "gui/app/tuner_view.h"

#include <QPainter>
#include <QResizeEvent>

#include "core/dsp/input_source_layout.h"
#include "core/state/session.h"
#include "gui/app/app_settings.h"
#include "gui/app/device_info_dialog.h"
#include "gui/app/master_controls.h"
#include "gui/app/master_table.h"
#include "gui/app/mode_file_commands.h"
#include "gui/app/mode_slot_commands.h"
#include "gui/app/modeless_windows.h"
#include "gui/app/network_dialog.h"
#include "gui/app/notice_window.h"
#include "gui/app/plug_window.h"
#include "gui/app/qt_link_events.h"
#include "gui/app/remote_window.h"
#include "gui/app/ribbon_layout.h"
#include "gui/app/sync_dialog.h"
#include "gui/app/tcp_connector.h"
#include "gui/eq/eq_editor_pane.h"
#include "gui/inputs/dialog_music_input.h"
#include "gui/output/cloudness_dlg.h"
#include "gui/settings/set_dlg.h"
#include "gui/shared/language.h"
#include "gui/shared/user_prompts.h"
#include "gui/widgets/ribbon_bar.h"

namespace dsptune {
namespace {

const QColor kPageBackground(240, 250, 255);

// The reference to an array of exactly three lets the compiler reject an id list of another
// length.
bool IsOneOf(int id, const int (&ids)[3]) {
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

}  // namespace

CTunerView::CTunerView(Session& session, CRibbonBar& ribbon, QWidget* parent)
    : QWidget(parent),
      session_(session),
      ribbon_(ribbon),
      events_(new QtLinkEvents(this)),
      master_(std::make_unique<CMasterControls>(session, ribbon)),
      slots_(std::make_unique<CModeSlotCommands>(session, this)),
      files_(std::make_unique<CModeFileCommands>(session, this)),
      connector_(std::make_unique<CTcpConnector>(session)) {
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    // paintEvent() fills the whole area itself, so Qt need not paint a background first.
    setAutoFillBackground(false);
    connect(events_, &QtLinkEvents::syncFinished, this, &CTunerView::onSyncDone);
    connect(events_, &QtLinkEvents::remoteProgress, this, &CTunerView::remoteProgress);
    connect(events_, &QtLinkEvents::hostTimedOut, this, [this] {
        Prompt(window(), Tr(TextPair{"主机超时，网络断开!", "Host timeout,Disconnected!"}),
               window()->windowTitle(), QMessageBox::Warning);
    });
    // The sync dialog is application-modal and its timer still runs; closing it first stops the
    // timer, so no timeout box follows the notice.
    connect(events_, &QtLinkEvents::hostBusy, this, [] {
        CloseSyncDialog();
        ShowNotice(Tr(TextPair{"主机已连接其他设备，请先断开!", "Host is connected!"}), 3000);
    });
    // A synchronisation dialog that gave up leaves a TCP link without a word to the device.
    connect(&SyncDialogNotifier::Instance(), &SyncDialogNotifier::timedOut, this, [this] {
        // Over USB the link is left as it is; only the dialog closes.
        if (session_.link.networkMode) session_.Close(false);
    });
    connect(connector_.get(), &CTcpConnector::connected, this, [this] {
        runConnectedSequence(5000);
        reportStartAttempt(true);
    });
    // A failed and a cancelled connect both count as not connected, so whoever waits for the
    // start-up attempt is not left waiting.
    connect(connector_.get(), &CTcpConnector::failed, this, [this] { reportStartAttempt(false); });
    connect(connector_.get(), &CTcpConnector::cancelled, this, [this] { reportStartAttempt(false); });
    // A file loaded offline brings no synchronisation event, so the windows are refreshed
    // directly.
    files_->loadedOffline = [this] { refreshAfterSynchronization(); };
    connectTimer_.setSingleShot(true);
    connect(&connectTimer_, &QTimer::timeout, this, &CTunerView::onConnectTimer);
    connect(&statusTimer_, &QTimer::timeout, this, &CTunerView::onStatusTimer);
    connect(&pitchTimer_, &QTimer::timeout, this, [this] { master_->refreshPitch(); });
    // start() on a running timer begins the interval again: a change 1.5 s after the last one
    // moves the next refresh to 2 s after the new change.
    master_->pitchChanged = [this] {
        if (session_.link.connected) pitchTimer_.start(kPitchRefreshMs);
    };
    connect(&LanguageNotifier::Instance(), &LanguageNotifier::languageChanged, this,
            &CTunerView::retranslate);
    // A category built late shows the values of the master controls and the panel names of the
    // relabelling, like the others.
    connect(&ribbon_, &CRibbonBar::categoryBuilt, this, [this](int category) {
        master_->refresh();
        RelabelPanels(ribbon_, category, session_);
    });
    ShellWindows().registerFactory(kFeaturesWindow, [&session](int, QWidget* owner) -> QWidget* {
        return new CCloudnessDlg(session, owner);
    });
    RegisterRemoteWindow(*this, session);
    RegisterPlugWindow(session, *events_);
    ShellWindows().registerFactory(kMachineSettingsWindow, [this](int, QWidget* owner) -> QWidget* {
        auto* dialog = new CSetDlg(session_, owner);
        connect(dialog, &CSetDlg::noticeRequested, this,
                [](const QString& text, int ms) { ShowNotice(text, ms); });
        // The dialog only asks for the reset; it runs through the same slot commands as the
        // ribbon's.
        connect(dialog, &CSetDlg::factoryModeRequested, this, [this](int slot) { slots_->resetSlot(slot); });
        // The start volumes were heard on the master volumes: the ribbon shows them again.
        connect(dialog, &QObject::destroyed, this, [this] { master_->refresh(); });
        return dialog;
    });
    // The int is the second argument of windows.open(), here the layout that
    // ChooseInputSourceWindow() picked.
    ShellWindows().registerFactory(kInputSourceDialog, [&session](int layout, QWidget* owner) -> QWidget* {
        return new CDialogMusicInput(session, layout, owner);
    });
    ShellWindows().registerFactory(kInputSettingsDialog, [&session](int, QWidget* owner) -> QWidget* {
        return new CDialogMusicInputSet(session, owner);
    });
}

CTunerView::~CTunerView() {
    // Runs in the destructor body, while the timers, the watcher and the connector that the link
    // threads may still reach exist.
    shutdown();
}

void CTunerView::start(const StartConnection& connection) {
    startConnection_ = connection;
    session_.ResetDeviceState();
    ReadLanguageSetting();
    ReadQtOption();
    session_.SetEvents(events_);
    session_.link.statusPollEnabled = true;
    // Changes are queued to the view's thread, since the handlers touch widgets and timers. The
    // path is captured by value because the reference may be gone when the queued call runs.
    watcher_ = std::make_unique<DeviceWatcher>(session_.usb().hidBackend(),
                                               [this](DeviceChange change, const std::string& path) {
                                                   QMetaObject::invokeMethod(
                                                       this,
                                                       [this, change, path] {
                                                           if (change == DeviceChange::kArrival)
                                                               onDeviceArrival();
                                                           else
                                                               onDeviceRemoval(path);
                                                       },
                                                       Qt::QueuedConnection);
                                               });
    ShowEditor(kEditorChannel, 0);
    master_->refresh();
    load_language_table();
    // Connecting starts from the event loop, after start() has returned.
    connectTimer_.start(kConnectDelayMs);
}

void CTunerView::ShowEditor(int kind, int argument) {
    // Remembered even when the kind stays the same: after ShowEditor(kEditorOutput, 3) and a visit
    // to the input category, onCategoryChanged(true) brings channel 3 back.
    if (kind == kEditorOutput) lastOutputChannel_ = argument;
    if (kind == kind_) {
        if (page_) page_->switchTo(argument);
        emit eqCommandsChanged();
        return;
    }
    if (page_) {
        page_->hide();
        // The request may come from the page's own editorRequested signal, so the page must
        // survive until that call has returned. It is hidden at once, and page_ is cleared so that
        // nothing uses it meanwhile.
        page_->deleteLater();
        page_ = nullptr;
    }
    kind_ = kind;
    // A kind without a factory, or a factory that returns null, leaves page_ null and only the
    // background visible; code that uses page_ therefore tests it first.
    if (const EditorFactory* factory = FindEditorFactory(kind)) {
        page_ = (*factory)(session_, argument, this);
        if (page_) {
            // No layout manages the page, so it gets its size here and again in resizeEvent().
            page_->setGeometry(rect());
            connect(page_, &CEditorPage::eqStateChanged, this, &CTunerView::eqCommandsChanged);
            connect(page_, &CEditorPage::editorRequested, this, &CTunerView::ShowEditor);
            page_->show();
        }
    }
    // Also sent when no page was created, so that the EQ commands follow the loss of a pane as
    // well.
    emit eqCommandsChanged();
}

void CTunerView::onCategoryChanged(bool output) {
    if (output)
        ShowEditor(kEditorOutput, lastOutputChannel_);
    else
        ShowEditor(kEditorChannel, 0);
    master_->refresh();
}

void CTunerView::stepValue(int sliderId, int step) {
    master_->step(sliderId, step);
}

void CTunerView::onCommand(int id) {
    // The master controls are asked first, then the mode slots; the first to return true ends the
    // search, so an id they claim never reaches the branches below.
    if (master_->handle(id) || slots_->handle(id)) return;
    if (IsOneOf(id, kOpenIds)) {
        files_->open();
    } else if (IsOneOf(id, kSaveIds)) {
        files_->save();
    } else if (id == kEqBypassId) {
        // A page may have no EQ pane, in which case the command changes nothing.
        if (CEqEditorPane* eq = page_ ? page_->eqPane() : nullptr) eq->ToggleBypass();
        emit eqCommandsChanged();
    } else if (id == kEqResetId) {
        resetEq();
    } else if (id == kOfflineId) {
        setOffline(!offline_);
    } else if (id == kLanguageId) {
        SwitchLanguage();
    } else if (id == kAboutId) {
        ShowDeviceInfoDialog(session_, window());
    } else {
        openWindow(id);
    }
}

void CTunerView::resetEq() {
    CEqEditorPane* eq = page_ ? page_->eqPane() : nullptr;
    // Without a pane there is nothing to reset, so the question is not asked.
    if (!eq) return;
    const TextPair question{"您确定重置当前均衡吗?", "Are you sure reset the EQ?"};
    const TextPair title{"信息", "Information"};
    if (AskYesNo(window(), Tr(question), Tr(title))) eq->ResetEq();
}

void CTunerView::openWindow(int id) {
    ModelessWindows& windows = ShellWindows();
    if (id == kNetworkId) {
        // The network dialog is created by its own function and then handed to the window list;
        // the other windows here come from the factories registered in the constructor.
        windows.adopt(kNetworkWindow, ShowNetworkDialog(*connector_, window()));
    } else if (id == kFeaturesId) {
        windows.open(kFeaturesWindow, 0, window());
    } else if (id == kMachineSettingsId) {
        windows.open(kMachineSettingsWindow, 0, window());
    } else if (id == kRemoteId) {
        // Without a link the command does nothing.
        if (session_.link.connected) windows.open(kRemoteWindow, 0, window());
    } else if (id == kInputSourceId) {
        // The device's first extras entry and its model name decide both the dialog and its
        // layout.
        const InputSourceChoice choice =
            ChooseInputSourceWindow(session_.device.extras[0], session_.device.identity.modelName());
        windows.open(choice.dialog, choice.layout, window());
    } else if (id == kPlugControlId) {
        if (!session_.link.connected) ShowNotice(Tr(TextPair{"请先连接机器", "Please connect device"}), 1100);
        // pollAllowed is cleared only if open() returned a window; if none came up, the flag keeps
        // its value.
        if (windows.open(kPlugControlWindow, 0, window())) session_.link.pollAllowed = false;
    }
}

// Runs on each language change: the ribbon first, with panel names that depend on the session,
// then the shown page and the open windows. A page created later is not part of this pass.
void CTunerView::retranslate() {
    RelabelRibbon(ribbon_, session_);
    if (page_) page_->retranslate();
    ShellWindows().retranslateAll();
}

void CTunerView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (page_) page_->setGeometry(rect());
}

void CTunerView::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), kPageBackground);
}

}  // namespace dsptune
