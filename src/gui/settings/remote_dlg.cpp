/*
 * Builds the remote key window, with a help picture beside a grid of key buttons and three action
 * buttons, and runs what they start. A key click calls LearnRemoteKey and opens a study dialog;
 * the code arrives later through onRemoteProgress, or the dialog's abandoned signal leads to
 * AbandonRemoteLearning. Load, save and apply work on the session's remote block, and like
 * learning they go through the connection check first. The window clears pollAllowed when built
 * and on each refresh, and gives it back when destroyed.
 */
#include "gui/settings/remote_dlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/settings/remote_block.h"
#include "core/settings/remote_file.h"
#include "core/settings/remote_keys.h"
#include "core/state/session.h"
#include "gui/settings/remote_help_picture.h"
#include "gui/settings/remote_study_dlg.h"
#include "gui/shared/language.h"
#include "gui/widgets/control_id.h"
#include "texts/remote_file_text.h"

namespace dsptune {
namespace {

constexpr TextPair kTitle{"遥控学习", "Learn remoter control"};
constexpr TextPair kApplyText{"应用参数", "Apply"};
constexpr TextPair kLoadText{"载入参数", "Load file"};
constexpr TextPair kSaveText{"保存参数", "Save file"};
constexpr TextPair kApplied{"遥控器键码保存成功!", "Save successed !"};
constexpr TextPair kConnectFirst{"请先连接机器再进行此操作!", "Please connect the device first!"};
// The file notices read the same in both languages.
constexpr char kLoadFailed[] = "载入遥控文件失败";
constexpr char kLoaded[] = "载入遥控文件成功";
constexpr char kSaveFailed[] = "保存遥控文件失败";
constexpr char kSaved[] = "保存遥控文件成功";
constexpr char kFileErrorTitle[] = "Can't write to file";

constexpr int kKeyColumns = 3;
constexpr int kButtonPadding = 24;  // around the widest caption
constexpr int kButtonHeight = 32;
constexpr int kKeySpacing = 8;

// Image-like buttons: white 12-pixel captions on blue.
constexpr char kButtonStyle[] =
    "QPushButton { color: white; font-family: \"宋体\", \"SimSun\"; font-size: 12px; border: 1px solid "
    "#2d5f96;"
    " border-radius: 4px; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #6fa3dc, stop:1 "
    "#3a74b6); }"
    "QPushButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #80b3ea, stop:1 "
    "#4683c6); }"
    "QPushButton:pressed { background: #2d5f96; }";

QString Text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

}  // namespace

CRemoteDlg::CRemoteDlg(Session& session, RemoteDlgShell shell, QWidget* parent)
    : QDialog(parent),
      session_(session),
      shell_(std::move(shell)),
      picture_(TagControl(new QLabel(this), kPictureId)) {
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);
    setStyleSheet(Text(kButtonStyle));

    auto* keys = new QGridLayout;
    keys->setSpacing(kKeySpacing);
    for (const RemoteKey& key : RemoteKeys()) {
        auto* button = TagControl(new QPushButton(this), key.control());
        button->setCursor(Qt::PointingHandCursor);
        // Key numbers start at 1 and grid cells at 0: key 5 has index 4, so it lands in row 4 / 3
        // = 1, column 4 % 3 = 1.
        const int index = key.number - 1;
        keys->addWidget(button, index / kKeyColumns, index % kKeyColumns);
        connect(button, &QPushButton::clicked, this, [this, number = key.number] { learn(number); });
        // retranslate pairs button i with RemoteKeys()[i], so the buttons must be stored in the
        // order of that list.
        keyButtons_.push_back(button);
    }
    auto* actions = new QHBoxLayout;
    actions->addStretch();
    // Captions are assigned by position, so this order (load, save, apply) must match actionTexts
    // in retranslate.
    for (const auto& [id, run] :
         {std::pair{kLoadId, &CRemoteDlg::loadFile}, std::pair{kSaveId, &CRemoteDlg::saveFile},
          std::pair{kApplyId, &CRemoteDlg::apply}}) {
        auto* button = TagControl(new QPushButton(this), id);
        connect(button, &QPushButton::clicked, this, run);
        actions->addWidget(button);
        actionButtons_.push_back(button);
    }
    auto* right = new QVBoxLayout;
    right->addLayout(keys);
    right->addStretch();
    right->addLayout(actions);
    auto* columns = new QHBoxLayout(this);
    columns->setSizeConstraint(QLayout::SetFixedSize);  // the size the captions of the language need
    columns->addWidget(picture_);
    columns->addLayout(right);

    connect(&LanguageNotifier::Instance(), &LanguageNotifier::languageChanged, this,
            &CRemoteDlg::retranslate);
    // The buttons were created without text; this first call gives them their captions and,
    // through fitButtons, their size.
    retranslate();
    refresh();
}

// Allows the poll again only if some refresh found it allowed. A poll that was off the whole time
// stays off.
CRemoteDlg::~CRemoteDlg() {
    if (pollWasAllowed_) session_.link.pollAllowed = true;
}

// exchange clears the flag and returns its old value in one step. pollWasAllowed_ is set but never
// cleared, so a second call that finds the flag already false does not forget what the first one
// found.
void CRemoteDlg::refresh() {
    if (session_.link.pollAllowed.exchange(false)) pollWasAllowed_ = true;
}

void CRemoteDlg::retranslate() {
    setWindowTitle(Tr(kTitle));
    for (size_t i = 0; i < keyButtons_.size(); ++i) keyButtons_[i]->setText(Tr(RemoteKeys()[i].caption));
    const TextPair* actionTexts[] = {&kLoadText, &kSaveText, &kApplyText};
    for (size_t i = 0; i < actionButtons_.size(); ++i) actionButtons_[i]->setText(Tr(*actionTexts[i]));
    apply_language_table(this, kDialogId);
    picture_->setPixmap(RemoteHelpPicture(LanguageIndex()));
    // Must come after the captions are set, because it measures them.
    fitButtons();
}

// The first pass over a group finds its widest caption, the second gives that width to the whole
// group. Captions of 40 and 72 pixels both get buttons of 72 + 24 = 96. Key and action buttons are
// measured apart, so a long key caption does not widen the action buttons.
void CRemoteDlg::fitButtons() {
    for (const std::vector<QPushButton*>* group : {&keyButtons_, &actionButtons_}) {
        int width = 0;
        for (QPushButton* button : *group)
            width = std::max(width, button->fontMetrics().horizontalAdvance(button->text()));
        for (QPushButton* button : *group) button->setFixedSize(width + kButtonPadding, kButtonHeight);
    }
}

bool CRemoteDlg::connectedOrNotice() {
    if (session_.link.connected) return true;
    shell_.notice(Tr(kConnectFirst), kNoticeMs);
    return false;
}

// Returns silently while a study dialog is open, so one key is learned at a time, and for a number
// FindRemoteKey does not find. The connection is tested last, so its notice appears only when
// learning could otherwise start.
void CRemoteDlg::learn(int number) {
    const RemoteKey* key = FindRemoteKey(number);
    if (study_ || !key || !connectedOrNotice()) return;
    LearnRemoteKey(session_, number);
    study_ = new CRemoteStudyDlg(*key, this);
    // Deletion on close also sets study_ back to null, as it is a QPointer, and that lets the next
    // key be learned.
    study_->setAttribute(Qt::WA_DeleteOnClose);
    connect(study_, &CRemoteStudyDlg::abandoned, this, [this] { AbandonRemoteLearning(session_); });
    study_->open();  // window-modal; the event loop keeps running for the processor's report
}

// The first code counts: later reports are dropped, so they cannot replace it or restart the
// closing timer. A report that arrives with no study dialog open is ignored.
void CRemoteDlg::onRemoteProgress(int value) {
    if (study_ && !study_->hasCode()) study_->showCode(value);
}

void CRemoteDlg::apply() {
    if (!connectedOrNotice()) return;
    WriteRemoteBlock(session_);
    shell_.notice(Tr(kApplied), kNoticeMs);
}

// A file that loads is written to the processor at once, without a click on Apply. A failed load
// returns before that write, after a message box with the reason and a short notice. An empty path
// means the user cancelled, and nothing is loaded or shown.
void CRemoteDlg::loadFile() {
    if (!connectedOrNotice()) return;
    const QString chosen = shell_.chooseFile(false);
    if (chosen.isEmpty()) return;
    const std::string path = WithRemoteExtension(chosen.toStdString());
    if (const auto loaded = LoadRemoteFile(session_.device.remote, path); !loaded) {
        shell_.warn(QString::fromStdString(RemoteFileErrorText(loaded.failure())), Text(kFileErrorTitle));
        shell_.notice(Text(kLoadFailed), kNoticeMs);
        return;
    }
    WriteRemoteBlock(session_);
    shell_.notice(Text(kLoaded), kNoticeMs);
}

// Saves the remote block as the session holds it, without reading it from the processor first. The
// connection is required all the same.
void CRemoteDlg::saveFile() {
    if (!connectedOrNotice()) return;
    const QString chosen = shell_.chooseFile(true);
    if (chosen.isEmpty()) return;
    const std::string path = WithRemoteExtension(chosen.toStdString());
    if (const auto saved = SaveRemoteFile(session_.device.remote, path); !saved) {
        shell_.warn(QString::fromStdString(RemoteFileErrorText(saved.failure())), Text(kFileErrorTitle));
        shell_.notice(Text(kSaveFailed), kNoticeMs);
        return;
    }
    shell_.notice(Text(kSaved), kNoticeMs);
}

}  // namespace dsptune
