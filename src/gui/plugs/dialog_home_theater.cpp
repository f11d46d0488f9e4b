/*
 * Runs the smart plug window: three stacked pages, buttons for two scenes, a reset and help, and
 * the separate windows for single plugs. The pages share one CPlugOperations object and the
 * session, whose plug data they show. Starting a scene, a reset or a synchronization only launches
 * a job and opens the shell's sync dialog; onPlugJob later closes that dialog and refreshes the
 * pages. Shortly after construction a synchronization starts by itself if the link is up and the
 * plugs are not yet synchronised. While the window lives, refresh() holds link polling off, and
 * the destructor gives it back.
 */
#include "gui/plugs/dialog_home_theater.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/link/trace.h"
#include "core/plugs/ir_key_file.h"
#include "core/plugs/plug_memory.h"
#include "core/plugs/plug_record.h"
#include "core/plugs/plug_workers.h"
#include "core/plugs/scene.h"
#include "core/state/session.h"
#include "gui/plugs/dialog_zwave_remoter.h"
#include "gui/plugs/dlg_zwave_edit.h"
#include "gui/plugs/dlg_zwave_light.h"
#include "gui/plugs/dlg_zwave_list.h"
#include "gui/plugs/dlg_zwave_switch.h"
#include "gui/plugs/plug_help.h"
#include "gui/plugs/plug_icons.h"
#include "gui/plugs/plug_ids.h"
#include "gui/plugs/plug_operations.h"
#include "gui/plugs/plug_style.h"
#include "gui/plugs/plug_window_texts.h"
#include "gui/plugs/remote_learn_dlg.h"
#include "gui/widgets/control_id.h"

namespace dsptune {
namespace {

using namespace plug_ids;

constexpr TextPair kTitle{"智能插座", "Smart plug"};
constexpr TextPair kPowerOnText{"开机情景", "Power ON"};
constexpr TextPair kPowerOffText{"关机情景", "Power OFF"};
constexpr TextPair kResetText{"复位插座", "Reset"};
constexpr TextPair kHelpText{"查看帮助", "Help"};
// Indexed like the page buttons and the Page values, so the order of all three must agree.
constexpr TextPair kPageTexts[3]{
    {"插座列表", "Plug list"}, {"情景编辑", "Scene list"}, {"遥控学习", "Learn"}};
constexpr int kPageIds[3]{kListButton, kSceneButton, kLearnButton};
constexpr TextPair kRunPowerOn{"调用开机情景……", "Power on "};
constexpr TextPair kRunPowerOff{"调用关机情景……", "Power off"};
constexpr TextPair kResetting{"正在复位，请稍等……", "Resetting, wait a moment"};
constexpr TextPair kSynchronizing{"同步插座数据，请稍等……", "synchronize data..."};
// onPlugJob picks between this text and the next one by model name when a finished job leaves the
// plugs unsynchronised.
constexpr TextPair kNoPlugsOnModel{"同步失败！该机型无此功能！", "Please don't try."};
constexpr TextPair kControllerNotReady{"同步失败！可能智能模块未就绪，请稍等片刻重试！",
                                       "Please try again later."};
constexpr char kNoKeyFolder[] = "创建Key目录失败!";
constexpr char kModelWithoutPlugs[] = "IVY2";
constexpr int kMinimumWidth = 760, kMinimumHeight = 500;

}  // namespace

// Members are initialised in the order the class declares them, so session_, shell_ and
// operations_ must be declared before the pages, which are built from them. The shell parameter
// has been moved from once shell_ exists; use shell_ from there on.
CDialogHomeTheater::CDialogHomeTheater(Session& session, PlugShell shell, std::filesystem::path keyFolder,
                                       QWidget* parent)
    : QWidget(parent, Qt::Window),
      session_(session),
      shell_(std::move(shell)),
      operations_(new CPlugOperations(session, shell_, keyFolder, this)),
      container_(TagControl(new QStackedWidget(this), kPageContainer)),
      list_(new CDlgZwaveList(session, *operations_, container_)),
      scenes_(new CDialogZwaveRemoter(session, *operations_, shell_, container_)),
      learn_(new CRemoteLearnDlg(session, *operations_, shell_, container_)),
      pageButtons_{TagControl(new QPushButton(this), kListButton),
                   TagControl(new QPushButton(this), kSceneButton),
                   TagControl(new QPushButton(this), kLearnButton)},
      powerOn_(PlugImageButton(PlugIcon::kPowerOn, kPowerOn, this)),
      powerOff_(PlugImageButton(PlugIcon::kPowerOff, kPowerOff, this)),
      powerOnLabel_(TagControl(new QLabel(this), kPowerOnLabel)),
      powerOffLabel_(TagControl(new QLabel(this), kPowerOffLabel)),
      reset_(TagControl(new QPushButton(this), kReset)),
      help_(TagControl(new QPushButton(this), kHelp)) {
    SetPlugWindowBackground(this);
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    // A folder that cannot be made is reported, but the window still opens.
    if (!EnsurePlugFolder(operations_->keyFolder()))
        shell_.inform(QString::fromUtf8(kNoKeyFolder), Tr(kTitle));
    buildLayout();

    // The index serves as the Page value, so button order and page order must match.
    for (size_t i = 0; i < pageButtons_.size(); ++i)
        connect(pageButtons_[i], &QPushButton::clicked, this, [this, i] { showPage(Page(i)); });
    // Tr() runs at the click, so the text follows the language in use then.
    connect(powerOn_, &QToolButton::clicked, this, [this] { runScene(kPowerOnScene, Tr(kRunPowerOn)); });
    connect(powerOff_, &QToolButton::clicked, this, [this] { runScene(kPowerOffScene, Tr(kRunPowerOff)); });
    connect(reset_, &QPushButton::clicked, this, &CDialogHomeTheater::resetPlugs);
    connect(help_, &QPushButton::clicked, this, [this] { ShowPlugHelp(this); });
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            [this] { ShowPlugHelp(this); });
    connect(list_, &CDlgZwaveList::plugClicked, this, &CDialogHomeTheater::openPlugWindow);
    connect(list_, &CDlgZwaveList::propertiesRequested, this,
            [this](int node) { openProperties(node, false); });
    // There is no plug yet when one is being added, so node 0 is passed.
    connect(list_, &CDlgZwaveList::addRequested, this, [this] { openProperties(0, true); });
    connect(operations_, &CPlugOperations::plugListsChanged, this, &CDialogHomeTheater::refreshPlugLists);
    connect(&LanguageNotifier::Instance(), &LanguageNotifier::languageChanged, this,
            &CDialogHomeTheater::retranslate);

    // Needs the pages already in the container, so it comes after buildLayout.
    showPage(kListPage);
    // The buttons and labels were created without text; this gives them their first one.
    retranslate();
    // Runs from the event loop once the constructor has returned. With this as its context, the
    // timer does not fire into a window destroyed in the meantime.
    QTimer::singleShot(kSyncDelayMs, this, &CDialogHomeTheater::synchronizePlugs);
}

CDialogHomeTheater::~CDialogHomeTheater() {
    // Polling comes back only if this window was the one that switched it off; if it was already
    // off, it stays off.
    if (pollWasAllowed_) session_.link.pollAllowed = true;
}

CDlgZwaveEdit* CDialogHomeTheater::propertyDialog() const {
    return property_;
}

CDlgZwaveLight* CDialogHomeTheater::dimmerWindow() const {
    return dimmer_;
}

CDlgZwaveSwitch* CDialogHomeTheater::switchWindow() const {
    return switch_;
}

void CDialogHomeTheater::buildLayout() {
    auto* pages = new QHBoxLayout;
    for (QPushButton* button : pageButtons_) pages->addWidget(button);
    pages->addStretch();
    pages->addWidget(reset_);
    pages->addWidget(help_);
    auto* power = new QGridLayout;
    power->addWidget(powerOn_, 0, 0, Qt::AlignHCenter);
    power->addWidget(powerOnLabel_, 1, 0, Qt::AlignHCenter);
    // An empty row that keeps the two power buttons 24 pixels apart; the stretch in row 5 pushes
    // them all to the top.
    power->setRowMinimumHeight(2, 24);
    power->addWidget(powerOff_, 3, 0, Qt::AlignHCenter);
    power->addWidget(powerOffLabel_, 4, 0, Qt::AlignHCenter);
    power->setRowStretch(5, 1);
    auto* body = new QHBoxLayout;
    body->addLayout(power);
    body->addWidget(container_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pages);
    layout->addLayout(body, 1);
    // This order sets the container's indexes, which showPage takes straight from Page: list,
    // scenes, learn.
    for (QWidget* page : std::initializer_list<QWidget*>{list_, scenes_, learn_}) container_->addWidget(page);
}

void CDialogHomeTheater::showPage(Page page) {
    page_ = page;
    container_->setCurrentIndex(int(page));
    for (size_t i = 0; i < pageButtons_.size(); ++i) MarkPageButton(pageButtons_[i], int(i) == int(page));
    // The scene page is brought up to date each time it is shown.
    if (page == kScenePage) scenes_->refresh();
}

void CDialogHomeTheater::refresh() {
    // Reads the old value and clears the flag in one step. A later call finds polling already off
    // and leaves pollWasAllowed_ as it is, so the first answer is not lost.
    if (session_.link.pollAllowed.exchange(false)) pollWasAllowed_ = true;
}

void CDialogHomeTheater::retranslate() {
    setWindowTitle(Tr(kTitle));
    powerOnLabel_->setText(Tr(kPowerOnText));
    powerOffLabel_->setText(Tr(kPowerOffText));
    reset_->setText(Tr(kResetText));
    help_->setText(Tr(kHelpText));
    for (size_t i = 0; i < pageButtons_.size(); ++i) pageButtons_[i]->setText(Tr(kPageTexts[i]));
    apply_language_table(this, kHomeTheater);
    list_->retranslate();
    // The scene page shows its scene again, with the commands' texts in the new language.
    scenes_->retranslate();
    learn_->retranslate();
}

void CDialogHomeTheater::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Every opening centres the window on its owner, or on the screen without one.
    const QRect area =
        parentWidget() ? parentWidget()->window()->frameGeometry() : screen()->availableGeometry();
    // Subtracting the window's own centre turns the target centre into a top-left corner: for an
    // area of 1920 x 1080 at the origin and a window of 760 x 500, (959, 539) - (379, 249) = (580,
    // 290).
    move(area.center() - rect().center());
}

void CDialogHomeTheater::refreshPlugLists() {
    list_->refresh();
    scenes_->refresh();
    learn_->refresh();
}

// Opens or retargets the control window that fits the plug's kind; a plug that is neither a switch
// nor a dimmer opens nothing.
void CDialogHomeTheater::openPlugWindow(int node) {
    const PlugRecord record = MirroredPlugRecord(session_.plugs, node);
    const QString name = QString::fromStdU16String(record.name);
    // The dimmer and switch windows are never open together; an open one follows the clicked plug.
    if (record.plugKind() == PlugKind::kSwitch) {
        if (dimmer_) dimmer_->close();
        if (switch_) {
            switch_->retarget(node, name);
        } else {
            switch_ = new CDlgZwaveSwitch(node, name, this);
            // Closing destroys the window, so switch_ has to be a pointer that turns null by
            // itself; the tests on it depend on that. The same holds for dimmer_ and property_.
            switch_->setAttribute(Qt::WA_DeleteOnClose);
            // With operations_ as the context, the connection ends when either the window or
            // operations_ is destroyed.
            connect(switch_, &CDlgZwaveSwitch::setRequested, operations_,
                    [this](int target, int value, const QString& text) {
                        operations_->setPlug(target, value, text);
                    });
        }
        switch_->show();
        switch_->raise();
    } else if (record.plugKind() == PlugKind::kDimmer) {
        if (switch_) switch_->close();
        if (dimmer_) {
            dimmer_->retarget(node, name);
        } else {
            // Unlike the switch window, a new dimmer window is also given the node's last value.
            dimmer_ = new CDlgZwaveLight(node, name, session_.plugs.nodes.lastValue(node), this);
            dimmer_->setAttribute(Qt::WA_DeleteOnClose);
            connect(dimmer_, &CDlgZwaveLight::setRequested, operations_,
                    [this](int target, int value, const QString& text) {
                        operations_->setPlug(target, value, text);
                    });
        }
        dimmer_->show();
        dimmer_->raise();
    }
}

void CDialogHomeTheater::openProperties(int node, bool add) {
    // An open property dialog keeps its plug and mode; it only comes to the front.
    if (!property_) {
        // The names of the listed plugs, collected once when the dialog opens; plugs that change
        // while it is open do not alter this list.
        QStringList taken;
        for (int plug : session_.plugs.nodes.Plugs())
            taken << QString::fromStdU16String(MirroredPlugRecord(session_.plugs, plug).name);
        const PlugRecord record = MirroredPlugRecord(session_.plugs, node);
        // The link state is passed as a function, so the dialog can ask for the current state at
        // any time instead of keeping the one from its opening.
        property_ = new CDlgZwaveEdit(
            add ? CDlgZwaveEdit::Mode::kAdd : CDlgZwaveEdit::Mode::kEdit, node, record.kind,
            QString::fromStdU16String(record.name), taken, shell_,
            [this] { return bool(session_.link.connected); }, this);
        property_->setAttribute(Qt::WA_DeleteOnClose);
        // add is captured when the dialog is created, so the result is stored in the mode it was
        // opened in, even if the other mode is requested meanwhile.
        connect(
            property_, &CDlgZwaveEdit::confirmed, this,
            [this, add](int plug, int kind, const QString& name) { storeProperties(plug, kind, name, add); });
    }
    property_->show();
    property_->raise();
    property_->activateWindow();
}

// Adding hands the record to operations_ and does not use the node; editing writes to the given
// node.
void CDialogHomeTheater::storeProperties(int node, int kind, const QString& name, bool add) {
    const PlugRecord record{uint8_t(kind), name.toStdU16String()};
    if (add) {
        operations_->addPlug(record);
    } else {
        // WritePlugRecord is given only the session and the node, so the new record must be in the
        // memory first.
        session_.plugs.memory.SetRecord(node, EncodePlugRecord(record));
        WritePlugRecord(session_, node);
    }
    refreshPlugLists();
}

void CDialogHomeTheater::runScene(size_t scene, const QString& text) {
    if (!operations_->connectedOrNotice()) return;
    // The sync dialog appears only if the run really started; otherwise no job would be under way
    // behind it.
    if (StartSceneRun(session_, scene)) shell_.showSyncDialog(text);
}

void CDialogHomeTheater::resetPlugs() {
    if (!session_.link.connected) return;
    if (!StartPlugReset(session_)) return;
    // Set only after the reset has started, so a refused reset cannot make a later job delete the
    // key files. Without a link the click does nothing and, unlike runScene, gives no notice.
    resetting_ = true;
    shell_.showSyncDialog(Tr(kResetting));
}

void CDialogHomeTheater::synchronizePlugs() {
    // Nothing to do without a link or when the plug data is already synchronised.
    if (!session_.link.connected || session_.plugs.synchronised) return;
    if (StartPlugSynchronization(session_)) shell_.showSyncDialog(Tr(kSynchronizing));
}

void CDialogHomeTheater::onPlugEvent(uint8_t function, uint32_t value) {
    operations_->onPlugEvent(function, value);
}

// Handles the end of a job. Loading a mode counts only with value 1, and any other value leaves
// the sync dialog open; job kinds other than kLoadMode take the path of a finished
// synchronization.
void CDialogHomeTheater::onPlugJob(PlugJobKind kind, uint32_t value) {
    Trace("ProcessDlgMsg\n");
    if (kind == PlugJobKind::kLoadMode) {
        Trace("ZWAVE_LOADMODE\n");
        if (value != 1) return;
        shell_.closeSyncDialog();
        return refreshPlugLists();
    }
    Trace("ZWAVE_SYNFINISH\n");
    shell_.closeSyncDialog();
    // The exchange clears the flag as it reads it, so the key files are deleted once per reset and
    // not again after the next job. It comes before the refresh so that the pages are updated with
    // the files already gone.
    if (std::exchange(resetting_, false)) DeleteAllIrKeyFiles(operations_->keyFolder());
    refreshPlugLists();
    // The notice below is only for a job that ended without synchronised plugs; a model that has
    // none gets its own text instead of the advice to try again later.
    if (session_.plugs.synchronised) return;
    const bool withoutPlugs = session_.device.identity.modelName() == kModelWithoutPlugs;
    shell_.inform(Tr(withoutPlugs ? kNoPlugsOnModel : kControllerNotReady), Tr(kTitle));
}

}  // namespace dsptune
