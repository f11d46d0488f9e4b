/*
 * Assembles the page for one output channel and keeps its parts on the same channel. The
 * constructor builds the controls and ends in refresh, which hands channel_ to each part and then
 * goes through retranslate to the title and the layout. Later changes of channel come through
 * switchTo and take the same path. Edits go the other way: the parts write to the session
 * themselves, asking reach for the linked channels, while mix moves come back through changeMix.
 */
#include "gui/output/dialog_output.h"

#include <QMessageBox>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

#include "core/output/channel_settings.h"
#include "core/output/output_channel.h"
#include "gui/output/compressor_controls.h"
#include "gui/output/delay_controls.h"
#include "gui/output/eq_area.h"
#include "gui/output/group_row.h"
#include "gui/output/mix_controls.h"
#include "gui/output/output_eq_pane.h"
#include "gui/output/output_page_style.h"
#include "gui/output/output_tab_bar.h"
#include "gui/output/page_title.h"
#include "gui/shared/language.h"
#include "gui/shared/output_link_store.h"

namespace dsptune {

using namespace output_page;

namespace {

constexpr TextPair kMixTitle{"混音电平", "Mix levels"};
constexpr TextPair kChannelTitle{"通道%1", "CH %1"};
constexpr int kMinimumTitleWidth = 150;

int ValidChannel(int channel) {
    // Gives the constructor a usable channel in any case: 9 becomes 0. switchTo instead ignores
    // such a number and keeps the current channel.
    return IsOutputChannel(channel) ? channel : 0;
}

}  // namespace

CDialogOutput::CDialogOutput(Session& session, int channel, QWidget* parent)
    : CEditorPage(session, parent),
      channel_(ValidChannel(channel)),
      question_([this](const QString& text) {
          return QMessageBox::question(this, QString(), text, QMessageBox::Yes | QMessageBox::No) ==
                 QMessageBox::Yes;
      }),
      tabs_(new COutputTabBar(this)),
      title_(new CPageTitle(this)) {
    setProperty("dialogId", kDialogId);
    setStyleSheet(StyleSheet());
    ForwardTabClicks(*tabs_, *this);
    createChannelControls();
    // Passes the page's link lookup to the parts as a function, not as a list, so they get the set
    // that holds at the time of the edit.
    const auto reachOf = [this](int c) { return reach(c); };
    mix_ = new CMixControls(CMixControls::kMixRows, kMixTitle, this);
    connect(mix_, &CMixControls::moved, this, &CDialogOutput::changeMix);
    compressor_ = new CCompressorControls(session, reachOf, this);
    delay_ = new CDelayControls(session, reachOf, this);
    eq_ = new COutputEqPane(this, session, reachOf);
    // Has to follow the creation of all the parts, since it uses each of them.
    refresh();
}

CEqEditorPane* CDialogOutput::eqPane() const {
    return eq_;
}

void CDialogOutput::switchTo(int channel) {
    if (!IsOutputChannel(channel)) return;
    channel_ = channel;
    refresh();
}

// In the order the channel is shown: title, mixes, EQ, tab, the channels' boxes and lists, the
// compressor and the delay; then the texts of the language.
void CDialogOutput::refresh() {
    refreshMix();
    eq_->ShowChannel(channel_);
    tabs_->setCurrent(channel_);
    refreshChannelControls();
    compressor_->ShowChannel(channel_);
    delay_->ShowChannel(channel_);
    retranslate();
}

// Code texts first, then the language table over them.
void CDialogOutput::retranslate() {
    retranslateChannelControls();
    mix_->Retranslate();
    compressor_->Retranslate();
    delay_->Retranslate();
    eq_->SetLanguage(LanguageIndex());
    apply_language_table(this, kDialogId);
    // The title combines channel number and role name, so it is composed anew in the current
    // language; the layout follows because the new texts can change the size hints it measures.
    refreshTitle();
    layoutPage();
}

std::vector<int> CDialogOutput::reach(int channel) const {
    // Reads the stored link flags on every call, so a changed link box counts from the next edit
    // without any notice to the parts.
    return LinkedChannels(session(), channel, OutputLinks().Read());
}

void CDialogOutput::changeMix(int level, int percent) {
    // The row number of the mix controls is taken as the MixLevel, here and in refreshMix, so rows
    // and enum must keep the same order.
    for (int channel : reach(channel_)) WriteMixLevel(session(), channel, MixLevel(level), percent);
}

void CDialogOutput::refreshTitle() {
    const int role = ChannelRoleOf(session(), channel_);
    // A role outside the table gives an empty name instead of an index past its end. Channel 3 is
    // titled CH 4.
    const QString roleName = role >= 0 && role < kRoleCount ? Tr(kRoleNames[size_t(role)].text) : QString();
    title_->SetTexts(Tr(kChannelTitle).arg(channel_ + 1), roleName);
}

void CDialogOutput::refreshMix() {
    for (int level = 0; level < mix_->RowCount(); ++level)
        mix_->SetValue(level, MixLevelOf(session(), channel_, MixLevel(level)));
}

// Tab row; title and channel table; the link, mix, compressor and delay groups side by side, the
// spare width going to the groups with sliders; the EQ editor below, to the page's edges.
void CDialogOutput::layoutPage() {
    const int left = kMargin, right = width() - kMargin;
    int y = kMargin;
    tabs_->setGeometry(left, y, right - left, kTabHeight);
    y += kTabHeight + kGap;

    const int channelsHeight = channelGroup_->sizeHint().height();
    const int titleWidth = std::max(title_->sizeHint().width(), kMinimumTitleWidth);
    // The title starts one gap lower and is one gap shorter than the channel table, so both end at
    // the same height.
    title_->setGeometry(left, y + kGap, titleWidth, channelsHeight - kGap);
    channelGroup_->setGeometry(left + titleWidth + kGap, y, right - left - titleWidth - kGap, channelsHeight);
    y += channelsHeight + kGap;

    const RowGroup groups[] = {{linkGroup_, false}, {mix_, true}, {compressor_, true}, {delay_, true}};
    // The row's height is known only once the groups are placed, and the editor below starts from
    // it.
    const int rowHeight = PlaceGroupRow(groups, left, y, right - left);
    y += rowHeight + kGap;
    const int listWidth = FitEqArea(*eq_, eq_->ListWidth());
    eq_->Place(QRect(left, y, listWidth, 0), QPoint(left + listWidth + kGap, y));
}

void CDialogOutput::resizeEvent(QResizeEvent* event) {
    // The base class handles the event first; the page then places its parts by the new width.
    CEditorPage::resizeEvent(event);
    layoutPage();
}

void CDialogOutput::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), kBackground);
}

}  // namespace dsptune
