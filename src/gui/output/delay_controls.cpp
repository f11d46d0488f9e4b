/*
 * Shows and edits the delay of one output channel. ShowChannel loads the controls from the session
 * and sets the channel that later edits apply to; each handler writes to the session and then
 * updates the text or the enabled state that depends on it. Enable derives the usable controls
 * from the switch and the radio buttons, so it has to run after either has changed.
 */
#include "gui/output/delay_controls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

#include "core/output/channel_delay.h"
#include "core/state/session.h"
#include "gui/shared/language.h"
#include "gui/widgets/bmp_slider.h"
#include "gui/widgets/control_id.h"

namespace dsptune {
namespace {

// The slider position is a row number of the split table, not a frequency; SplitLowHz turns it
// into the hertz shown.
constexpr SliderRowShape kSplitRow{0, 1014, 1008, 0, kSplitRowCount - 1, "3000Hz"};
constexpr SliderRowShape kDelayRow{0, 1019, 1038, kDelaySliderMin, kDelaySliderMax, "100.0ms"};

constexpr TextPair kTitle{"延时", "Delay"};
constexpr TextPair kSwitchText{"延时开关", "Delay Switch"};
constexpr TextPair kHighFrequencyText{"高频延时", "H.Freq Delay"};
constexpr TextPair kWholeChannelText{"通道延时", "Channel delay"};
constexpr TextPair kSplitCaption{"分频频率", "Split freq."};
constexpr TextPair kDelayCaption{"延时时间", "Delay time"};

QString SplitText(int row) {
    return QString::asprintf("%dHz", SplitLowHz(row));
}
QString DelayText(double ms) {
    return QString::asprintf("%.1fms", ms);
}

}  // namespace

CDelayControls::CDelayControls(Session& session, Reach reach, QWidget* parent)
    : CSwitchedGroup(kSwitchId, parent),
      session_(session),
      reach_(std::move(reach)),
      highFrequency_(TagControl(new QRadioButton(this), kHighFrequencyId)),
      wholeChannel_(TagControl(new QRadioButton(this), kWholeChannelId)),
      mode_(new QButtonGroup(this)) {
    auto* grid = new QGridLayout(this);
    grid->setColumnStretch(1, 1);
    grid->setVerticalSpacing(kRowSpacing);
    auto* modes = new QHBoxLayout;
    modes->addWidget(highFrequency_);
    modes->addWidget(wholeChannel_);
    modes->addStretch(1);
    grid->addLayout(modes, 0, 0, 1, 3);
    split_ = AddSliderRow(*grid, 1, this, kSplitRow);
    delay_ = AddSliderRow(*grid, 2, this, kDelayRow);
    grid->setRowStretch(3, 1);

    // The ids carry the meaning of a click: 1 arrives in the lambda below as whole-channel mode, 0
    // as high-frequency mode.
    mode_->addButton(highFrequency_, 0);
    mode_->addButton(wholeChannel_, 1);
    connect(Switch(), &QCheckBox::clicked, this, &CDelayControls::OnSwitchClicked);
    // idClicked answers to clicks only, so the setChecked calls in ShowChannel do not write the
    // mode back to the linked channels.
    connect(mode_, &QButtonGroup::idClicked, this, [this](int whole) { OnModeClicked(whole == 1); });
    connect(split_.slider, &CXBmpSlider::moved, this, &CDelayControls::OnSplitMoved);
    connect(delay_.slider, &CXBmpSlider::moved, this, &CDelayControls::OnDelayMoved);
    Retranslate();
}

void CDelayControls::ShowChannel(int channel) {
    channel_ = channel;
    const int row = CurrentSplitRow(session_, channel);
    split_.slider->SetPos(row);
    split_.value->setText(SplitText(row));
    const double ms = DelayTimeOf(session_, channel);
    // The text keeps the stored time, while the slider gets the position derived from it.
    delay_.slider->SetPos(DelaySliderPosition(ms));
    delay_.value->setText(DelayText(ms));
    Switch()->setChecked(DelayOn(session_, channel));
    const bool whole = session_.working.wholeChannelDelay[size_t(channel)];
    (whole ? wholeChannel_ : highFrequency_)->setChecked(true);
    // Comes last because it reads the switch and the radio buttons set just above; run earlier, it
    // would go by the previous channel's state.
    Enable();
}

void CDelayControls::Retranslate() {
    setTitle(Tr(kTitle));
    Switch()->setText(Tr(kSwitchText));
    highFrequency_->setText(Tr(kHighFrequencyText));
    wholeChannel_->setText(Tr(kWholeChannelText));
    split_.caption->setText(Tr(kSplitCaption));
    delay_.caption->setText(Tr(kDelayCaption));
}

void CDelayControls::Enable() {
    // The switch itself is left out, so that a delay turned off can be turned on again.
    const bool on = Switch()->isChecked();
    highFrequency_->setEnabled(on);
    wholeChannel_->setEnabled(on);
    delay_.value->setEnabled(on);
    // Needs both conditions: in whole-channel mode the split row stays disabled even with the
    // delay on.
    split_.SetEnabled(on && highFrequency_->isChecked());
}

void CDelayControls::OnSwitchClicked(bool on) {
    WriteDelaySwitch(session_, channel_, on);
    Enable();
}

void CDelayControls::OnModeClicked(bool wholeChannel) {
    // The mode is the one setting here that goes through the reach; the other handlers write to
    // channel_ alone.
    for (int channel : reach_(channel_)) WriteDelayMode(session_, channel, wholeChannel);
    Enable();
}

void CDelayControls::OnSplitMoved(int row) {
    WriteSplitFilters(session_, channel_, row);
    split_.value->setText(SplitText(row));
}

void CDelayControls::OnDelayMoved(int tenths) {
    // The slider counts tenths of a millisecond: position 125 is shown and written as 12.5 ms.
    const double ms = tenths / 10.0;
    delay_.value->setText(DelayText(ms));
    WriteDelayTime(session_, channel_, ms);
}

}  // namespace dsptune
