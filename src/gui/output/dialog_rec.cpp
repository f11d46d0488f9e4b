/*
 * Keeps the record output's widgets in step with the session. A slider moved in the mix group goes
 * through changeLevel into the session, while refresh runs the other way and loads the session's
 * values into the sliders, the compressor and the EQ editor. refresh ends in retranslate and
 * retranslate in layoutPage, so a reload also renews the captions and places everything again.
 */
#include "gui/output/dialog_rec.h"

#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <array>

#include "core/dsp/eq_sets.h"
#include "core/output/channel_settings.h"
#include "core/output/output_channel.h"
#include "core/state/session.h"
#include "gui/eq/eq_editor_pane.h"
#include "gui/output/compressor_controls.h"
#include "gui/output/eq_area.h"
#include "gui/output/group_row.h"
#include "gui/output/mix_controls.h"
#include "gui/output/output_page_style.h"
#include "gui/output/output_tab_bar.h"
#include "gui/output/page_title.h"
#include "gui/shared/language.h"

namespace dsptune {

using namespace output_page;

namespace {

// The order matters: the index of the first four rows is cast to MixLevel, and the fifth row must
// stay at kLevelRow, which is 4.
constexpr std::array<CMixControls::Row, 5> kRecordRows{{
    CMixControls::kMixRows[0],
    CMixControls::kMixRows[1],
    CMixControls::kMixRows[2],
    CMixControls::kMixRows[3],
    {1045, 1132, 1131, {"录音电平", "Rec Level"}},
}};
constexpr TextPair kMixTitle{"录音混音", "Record mix"};
constexpr TextPair kTitleName{"录音输出", "Record"};
constexpr TextPair kTitleSubject{"录音通道", "Record output"};
constexpr QRgb kCurveColour = qRgb(255, 120, 80);
constexpr int kMinimumTitleWidth = 150;

}  // namespace

// Each child takes the page as its parent, so Qt deletes it with the page. The compressor's
// callback ignores its argument and returns a list holding just kRecordOutput. refresh comes last,
// once the children exist and the EQ editor has its bypass parameter and colours.
CDialogRec::CDialogRec(Session& session, QWidget* parent)
    : CEditorPage(session, parent),
      tabs_(new COutputTabBar(this)),
      title_(new CPageTitle(this)),
      mix_(new CMixControls(kRecordRows, kMixTitle, this)),
      compressor_(new CCompressorControls(
          session, [](int) { return std::vector<int>{kRecordOutput}; }, this)),
      eq_(new CEqEditorPane(this, session, kRecordEqSet)) {
    setProperty("dialogId", kDialogId);
    setStyleSheet(StyleSheet());
    ForwardTabClicks(*tabs_, *this);
    tabs_->setCurrent(COutputTabBar::kRecord);
    connect(mix_, &CMixControls::moved, this, &CDialogRec::changeLevel);
    eq_->SetBypassParameter(kRecordModule, record_address::kEqBypass);
    eq_->SetColours(kCurveColour, QColor::fromRgb(kCurveColour));
    refresh();
}

// Sends, level and compressor from the shadows, the EQ reloaded, the texts of the language.
void CDialogRec::refresh() {
    for (int row = 0; row < kLevelRow; ++row)
        mix_->SetValue(row, MixLevelOf(session(), kRecordOutput, MixLevel(row)));
    // The record level is not a MixLevel, so it is read from the record module's own shadow.
    mix_->SetValue(kLevelRow, int(session().shadows.Get(kRecordModule, record_address::kLevel)));
    compressor_->ShowChannel(kRecordOutput);
    eq_->ReloadEqEditor();
    retranslate();
}

// The layout comes last because the title's width hint depends on the texts set before it.
void CDialogRec::retranslate() {
    mix_->Retranslate();
    compressor_->Retranslate();
    eq_->SetLanguage(LanguageIndex());
    apply_language_table(this, kDialogId);
    title_->SetTexts(Tr(kTitleName), Tr(kTitleSubject));
    layoutPage();
}

// Row 4 is the record level; a lower row is a send, so row 2 is written as MixLevel(2).
void CDialogRec::changeLevel(int row, int percent) {
    if (row == kLevelRow)
        WriteRecordLevel(session(), percent);
    else
        WriteMixLevel(session(), kRecordOutput, MixLevel(row), percent);
}

// Tab row; title, mix and compressor side by side, the spare width to the groups; the EQ editor
// below, to the page's edges.
void CDialogRec::layoutPage() {
    const int left = kMargin, right = width() - kMargin;
    int y = kMargin;
    tabs_->setGeometry(left, y, right - left, kTabHeight);
    y += kTabHeight + kGap;

    // A width hint of 120 gives 150 here, while one of 210 stays 210 and pushes the groups further
    // right.
    const int titleWidth = std::max(title_->sizeHint().width(), kMinimumTitleWidth);
    title_->setGeometry(left, y + kGap, titleWidth, title_->sizeHint().height());
    const RowGroup groups[] = {{mix_, true}, {compressor_, true}};
    const int x = left + titleWidth + kGap;
    const int rowHeight = PlaceGroupRow(groups, x, y, right - x);
    y += rowHeight + kGap;
    const int listWidth = FitEqArea(*eq_, kBandListWidth);
    eq_->Place(QRect(left, y, listWidth, 0), QPoint(left + listWidth + kGap, y));
}

void CDialogRec::resizeEvent(QResizeEvent* event) {
    CEditorPage::resizeEvent(event);
    layoutPage();
}

void CDialogRec::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), kBackground);
}

}  // namespace dsptune
