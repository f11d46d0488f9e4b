/*
 * Shows one of four effect EQs in a single editor pane, chosen by an index into a table of sets,
 * bypass addresses, titles and channels. Switching effects points the same pane at another row and
 * then reloads it, so the pane's settings must be changed before the reload.
 */
#include "gui/inputs/dialog_efx.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <array>
#include <cstdint>

#include "gui/eq/eq_editor_pane.h"
#include "gui/shared/language.h"
#include "gui/widgets/control_id.h"

namespace dsptune {

namespace {

// One effect EQ: its set, the DSP word of its bypass flag, its title and its microphone channel.
struct EffectEq {
    int set;
    uint8_t module;
    uint8_t bypassAddress;
    TextPair title;
    int channel;
};

// The row order is the meaning of the index given to the constructor and switchTo. It differs from
// the set number: index 0 edits set 4, index 2 edits set 2.
constexpr std::array<EffectEq, CDialogEfx::kEffectCount> kEffects{{
    {4, 3, 7, {"混响A效果", "REVERB A"}, 0},
    {5, 3, 19, {"混响B效果", "REVERB B"}, 1},
    {2, 2, 7, {"回声A效果", "ECHO A"}, 0},
    {3, 2, 21, {"回声B效果", "ECHO B"}, 1},
}};

// Curve and list text of channel A and channel B, as on the microphone page.
constexpr std::array<QRgb, 2> kChannelColours{qRgb(0, 200, 255), qRgb(0, 220, 0)};

const QColor kPageBackground(240, 250, 255);
const TextPair kBackText{"返回", "Back"};

constexpr int kMargin = 4;
constexpr int kTop = 50;  // list and panel start below the title
constexpr int kListWidth = 290;
constexpr QRect kTitleRect(kMargin, kMargin, 240, 40);
constexpr QSize kBackSize(90, 30);
constexpr int kBackRightGap = 2;

bool IsEffectIndex(int index) {
    return index >= 0 && index < CDialogEfx::kEffectCount;
}

}  // namespace

// An index out of range falls back to the first effect. The pane's set is looked up through
// index_, so index_ must be declared before pane_ in the class.
CDialogEfx::CDialogEfx(Session& session, int index, QWidget* parent)
    : CEditorPage(session, parent),
      index_(IsEffectIndex(index) ? index : 0),
      title_(new QLabel(this)),
      back_(new QPushButton(this)),
      pane_(new CEqEditorPane(this, session, kEffects[size_t(index_)].set)) {
    TagControl(title_, kTitleId);
    TagControl(back_, kBackId);
    title_->setGeometry(kTitleRect);
    title_->setAlignment(Qt::AlignCenter);
    QFont font = title_->font();
    font.setBold(true);
    font.setPixelSize(22);
    title_->setFont(font);
    // The channel is looked up at the time of the click, so it follows a later switchTo.
    connect(back_, &QPushButton::clicked, this, [this] { emit editorRequested(kEditorChannel, channel()); });
    connect(pane_, &CEqEditorPane::stateChanged, this, &CEditorPage::eqStateChanged);
    pane_->Place(QRect(kMargin, kTop, kListWidth, 0), QPoint(kMargin + kListWidth + kMargin, kTop));
    // Must precede retranslate, which ends by reloading the pane.
    applyEffect();
    retranslate();
}

int CDialogEfx::channel() const {
    return kEffects[size_t(index_)].channel;
}

// Unlike the constructor, this keeps the current effect when the index is out of range. index_
// changes first because both helpers read it.
void CDialogEfx::switchTo(int index) {
    if (!IsEffectIndex(index)) return;
    index_ = index;
    applyEffect();
    relabel();
    pane_->ReloadEqEditor();
}

void CDialogEfx::refresh() {
    pane_->ReloadEqEditor();
}

void CDialogEfx::retranslate() {
    apply_language_table(this, kDialogId);
    pane_->SetLanguage(LanguageIndex());
    // Runs after the language table so that the title and back texts set here are the ones that
    // stand.
    relabel();
    pane_->ReloadEqEditor();
}

// Only sets up the pane and title; the reload is left to the callers.
void CDialogEfx::applyEffect() {
    const EffectEq& effect = kEffects[size_t(index_)];
    const QRgb colour = kChannelColours[size_t(effect.channel)];
    pane_->SetEqSet(effect.set);
    pane_->SetBypassParameter(effect.module, effect.bypassAddress);
    pane_->SetColours(colour, QColor(colour));
    title_->setStyleSheet(
        QStringLiteral("QLabel { background: rgb(20, 20, 20); color: %1; border-radius: 6px; }")
            .arg(QColor(colour).name()));
}

// The title stands in for the effect's title bitmap: the effect's name in the current language.
void CDialogEfx::relabel() {
    title_->setText(Tr(kEffects[size_t(index_)].title));
    back_->setText(Tr(kBackText));
}

void CDialogEfx::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), kPageBackground);
}

void CDialogEfx::resizeEvent(QResizeEvent* event) {
    CEditorPage::resizeEvent(event);
    const QSize size = event->size();
    // Keeps the button at the top right: a page 800 px wide puts its left edge at 800 - 2 - 90 =
    // 708.
    back_->setGeometry(QRect(QPoint(size.width() - kBackRightGap - kBackSize.width(), 0), kBackSize));
    pane_->Layout(size);
}

}  // namespace dsptune
