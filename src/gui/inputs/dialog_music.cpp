/*
 * Assembles the channel page from control groups built by the create methods and keeps the chosen
 * channel in channel_, which the button, EQ and effect steps read. A channel button goes through
 * switchTo, which stores the channel and reruns the whole refresh. The three channels share a
 * single EQ editor, which a per-channel table points at the right set. The live readings take a
 * separate path: a timer calls showStatus between refreshes.
 */
#include "gui/inputs/dialog_music.h"

#include <QButtonGroup>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <algorithm>

#include "gui/eq/eq_editor_pane.h"
#include "gui/inputs/dialog_music_texts.h"

namespace dsptune {

using namespace music_page;

namespace {

struct ChannelEq {
    int set;
    uint8_t bypassModule, bypassAddress;
    QRgb colour;  // EQ curve and band list text
};
// Indexed by channel number, so the order must stay A, B, music. Channel 2, music, edits set 6
// with its bypass at module 4, address 11.
constexpr std::array<ChannelEq, 3> kChannelEqs{{
    {0, 1, 33, qRgb(0, 200, 255)},
    {1, 1, 60, qRgb(0, 220, 0)},
    {6, 4, 11, qRgb(255, 200, 0)},
}};

// Clamping keeps the result a valid index for the three-entry arrays: -1 becomes 0 and 7 becomes
// 2.
int ValidChannel(int channel) {
    return std::clamp(channel, int(CDialogMusic::kChannelA), int(CDialogMusic::kChannelMusic));
}

}  // namespace

CDialogMusic::CDialogMusic(Session& session, int channel, QWidget* parent)
    : CEditorPage(session, parent), channel_(ValidChannel(channel)) {
    setProperty("dialogId", kDialogId);
    setStyleSheet(QStringLiteral(
        "QGroupBox { border: 1px solid #b8cfe0; border-radius: 4px; margin-top: 8px; }"
        "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; color: #1d4f7a; }"
        "QPushButton { border: 1px solid #8fb3d0; border-radius: 3px; padding: 4px;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #dcebf7); }"
        "QPushButton:hover { border-color: #3d8fd1; }"
        "QPushButton:checked { color: white; border-color: #1b5f9a;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2b7fc4, stop:1 #4a9be0); }"
        "QPushButton:disabled { color: #9aa7b2; }"));

    createMicControls();
    createMusicPeak();
    createChannelButtons();
    createEffectControls();
    createThumbnails();
    // Starts on the initial channel's set, so the refresh below has no reason to switch sets.
    eq_ = new CEqEditorPane(this, session, kChannelEqs[size_t(channel_)].set);
    connect(eq_, &CEqEditorPane::stateChanged, this, &CEditorPage::eqStateChanged);

    connect(&statusTimer_, &QTimer::timeout, this, &CDialogMusic::showStatus);
    statusTimer_.start(kTimerMs);
    refresh();
    // The timer first fires after a full interval, so the readings are filled once here.
    showStatus();
}

void CDialogMusic::switchTo(int channel) {
    channel_ = ValidChannel(channel);
    refresh();
}

void CDialogMusic::refresh() {
    retranslateTexts();
    refreshRouting();
    refreshMicVisibility();
    refreshChannelButtons();
    refreshMicLevels();
    refreshEq();
    refreshEffects();
    refreshThumbnails();
}

// A full refresh is needed because the effect value texts are formatted per language too, not just
// the captions.
void CDialogMusic::retranslate() {
    refresh();
}

void CDialogMusic::createChannelButtons() {
    channelButtons_ = new QButtonGroup(this);
    for (int c = 0; c < 3; ++c) {
        auto* button = new QPushButton(this);
        TagControl(button, kChannelButtonFirst + c);
        button->setCheckable(true);
        button->setFocusPolicy(Qt::TabFocus);
        channelButtons_->addButton(button, c);
        channelButton_[size_t(c)] = button;
    }
    // The group id is the channel number. idClicked reports user clicks only, so setChecked in
    // refreshChannelButtons does not call switchTo again.
    connect(channelButtons_, &QButtonGroup::idClicked, this, &CDialogMusic::switchTo);
}

// Code captions first, then the language table over them; the lists are rebuilt in the language.
void CDialogMusic::retranslateTexts() {
    for (int c = 0; c < 3; ++c) channelButton_[size_t(c)]->setText(Tr(kChannelNames[size_t(c)]));
    retranslateMics();
    retranslateThumbnails();
    eq_->SetLanguage(LanguageIndex());
    retranslateEffects();
    apply_language_table(this, kDialogId);
}

void CDialogMusic::refreshChannelButtons() {
    channelButton_[size_t(channel_)]->setChecked(true);
    const bool effects = channel_ != kChannelMusic;
    enableEffects(effects);
}

// The reload comes last, so it runs with the set, bypass source and colours already in place. It
// runs even when the set is unchanged.
void CDialogMusic::refreshEq() {
    const ChannelEq& eq = kChannelEqs[size_t(channel_)];
    if (eq_->Set() != eq.set) eq_->SetEqSet(eq.set);
    eq_->SetBypassParameter(eq.bypassModule, eq.bypassAddress);
    eq_->SetColours(eq.colour, QColor::fromRgb(eq.colour));
    eq_->ReloadEqEditor();
}

void CDialogMusic::layoutPage() {
    int x = kMargin;
    // placeMics takes x by reference and can move it on; placeEffects gets a copy, so its column
    // width is added below.
    placeMics(x, kMargin);
    placeEffects(x, kMargin);
    x += kEffectColumnWidth + 2 * kGap;
    placeThumbnails(x, kMargin, std::max(150, width() - x - kMargin));
    const int eqTop = kMargin + kStripHeight + kGap + 4;
    eq_->Place(QRect(kMargin, eqTop, kBandListWidth, 0), QPoint(kMargin + kBandListWidth + kGap, eqTop));
}

void CDialogMusic::resizeEvent(QResizeEvent* event) {
    CEditorPage::resizeEvent(event);
    layoutPage();
}

void CDialogMusic::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), kBackground);
}

}  // namespace dsptune
