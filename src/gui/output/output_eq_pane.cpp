/*
 * Runs the EQ editor for one output channel at a time and spreads its edits over the channels that
 * reach_ returns for it. ShowChannel picks the channel whose set and bypass word the editor works
 * on. Band commits and bypass are written at once, whereas a reset is held in pendingReset_ behind
 * a notice until a timer calls FinishReset.
 */
#include "gui/output/output_eq_pane.h"

#include <QLabel>
#include <QScrollBar>
#include <QTimer>
#include <utility>

#include "core/eq/eq_send.h"
#include "core/output/channel_eq.h"
#include "core/output/channel_settings.h"
#include "core/output/output_channel.h"
#include "gui/eq/eq_editor.h"
#include "gui/eq/eq_editor_band_list.h"
#include "gui/eq/eq_panel.h"
#include "gui/shared/language.h"

namespace dsptune {
namespace {

constexpr TextPair kResetNotice{"正在复位均衡...", "Reset EQ..."};
constexpr QSize kNoticePadding(48, 28);
constexpr int kTypeColumnWidth = 60;
constexpr int kCellPadding = 12;

}  // namespace

COutputEqPane::COutputEqPane(QWidget* page, Session& session, Reach reach)
    : CEqEditorPane(page, session, ChannelEqSet(0)),
      session_(session),
      reach_(std::move(reach)),
      notice_(new QLabel(page)) {
    notice_->setAlignment(Qt::AlignCenter);
    notice_->setStyleSheet(QStringLiteral(
        "QLabel { background: rgba(20, 20, 20, 220); color: #e8f4ff; border: 1px solid #3d8fd1;"
        " border-radius: 6px; font-size: 15px; }"));
    notice_->hide();
    CEqBandList* list = Editor()->BandList();
    list->setColumnWidth(CEqBandList::kTypeColumn, kTypeColumnWidth);
    list->setColumnWidth(CEqBandList::kFrequencyColumn,
                         list->fontMetrics().horizontalAdvance(QStringLiteral("16000Hz")) + kCellPadding);
    // Every band of the shown channel's set goes to the same band of each linked channel's set.
    Editor()->SetBandSender([this](int set, int band, const EqBandRecord& values) {
        // The set number is turned back into a channel, so set 9 gives channel 2. The links are
        // asked for on each commit, so a change in them applies from the next edit.
        for (int channel : reach_(set - kFirstChannelSet))
            send_band(session_, ChannelEqSet(channel), band, values.code, int(values.freqHz), values.gainDb,
                      values.q);
    });
}

int COutputEqPane::ListWidth() const {
    const CEqBandList* list = Editor()->BandList();
    // The scroll bar's width is counted whether or not it is showing, so its appearance does not
    // cover a column.
    int width = 2 * list->frameWidth() + list->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < CEqBandList::kColumnCount; ++column)
        if (!list->isColumnHidden(column)) width += list->columnWidth(column);
    return width;
}

void COutputEqPane::ShowChannel(int channel) {
    channel_ = channel;
    // The set is switched only when it differs, but the bypass word and the reload below apply on
    // every call, so showing the same channel again refreshes it.
    if (Set() != ChannelEqSet(channel)) SetEqSet(ChannelEqSet(channel));
    SetBypassParameter(OutputModule(channel), output_address::kEqBypass);
    ReloadEqEditor();
}

void COutputEqPane::ToggleBypass() {
    // The new state comes from the shown channel alone, so linked channels that differed from it
    // end up equal to it.
    const bool bypassed = !EqBypassed(session_, channel_);
    for (int channel : reach_(channel_)) WriteEqBypass(session_, channel, bypassed);
}

void COutputEqPane::ResetEq() {
    // A second request while the notice is up is ignored and does not extend the wait.
    if (ResetPending()) return;
    // This copy fixes which channels get reset, even if the links change during the wait. Three
    // channels give a wait of 3000 ms.
    pendingReset_ = reach_(channel_);
    const int milliseconds = kResetNoticeMsPerChannel * int(pendingReset_.size());
    ShowNotice();
    QTimer::singleShot(milliseconds, this, &COutputEqPane::FinishReset);
}

void COutputEqPane::FinishReset() {
    notice_->hide();
    CEqBandList* list = Editor()->BandList();
    list->setColumnWidth(CEqBandList::kTypeColumn, kTypeColumnWidth);
    list->setColumnWidth(CEqBandList::kFrequencyColumn,
                         list->fontMetrics().horizontalAdvance(QStringLiteral("16000Hz")) + kCellPadding);
    // Taking the list empties pendingReset_ before the writes, so ResetPending is already false
    // while they run. A call with nothing pending resets no channel and skips the reload.
    const std::vector<int> channels = std::exchange(pendingReset_, {});
    for (int channel : channels) ResetChannelEq(session_, channel);
    if (!channels.empty()) ReloadEqEditor();
}

// Centred over the EQ panel.
void COutputEqPane::ShowNotice() {
    notice_->setText(Tr(kResetNotice));
    const QSize size = notice_->sizeHint() + kNoticePadding;
    const QRect panel = Panel()->geometry();
    notice_->setGeometry(QRect(panel.center() - QPoint(size.width() / 2, size.height() / 2), size));
    notice_->raise();
    notice_->show();
}

}  // namespace dsptune
