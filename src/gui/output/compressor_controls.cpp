/*
 * Shows one channel's compressor settings and carries edits back to the session. ShowChannel fills
 * the controls from the working state and remembers the channel; a later slider move or switch
 * click starts from that channel and writes to each channel the reach function returns. The
 * session is the only store of the settings, so the value texts are read back from it after a
 * write.
 */
#include "gui/output/compressor_controls.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <algorithm>
#include <cmath>

#include "core/output/compressor.h"
#include "core/state/session.h"
#include "gui/shared/language.h"
#include "gui/widgets/bmp_slider.h"
#include "gui/widgets/control_id.h"

namespace dsptune {
namespace {

struct SettingRow {
    SliderRowShape shape;
    TextPair caption;
};
// Indexed by Setting, so the rows must stay in the order of that enum. The ratio row counts
// tenths: 10 to 300 stands for 1.0:1 to 30.0:1.
constexpr std::array<SettingRow, CCompressorControls::kSettingCount> kRows{{
    {{1005, 1015, 1225, -60, 0, "-60dB"}, {"阀(阈)", "Threshold"}},
    {{1007, 1016, 1226, 10, 300, "30.0:1"}, {"衰减比例", "Decay ratio"}},
    {{1006, 1017, 1227, 1, 100, "100ms"}, {"启动时间", "Attack time"}},
    {{1002, 1018, 1228, 1, 1000, "1000ms"}, {"释放时间", "Release time"}},
}};
constexpr TextPair kTitle{"压限器", "Compressor"};
constexpr TextPair kSwitchText{"压限启用", "Compressor Switch"};

}  // namespace

CCompressorControls::CCompressorControls(Session& session, Reach reach, QWidget* parent)
    : CSwitchedGroup(kSwitchId, parent), session_(session), reach_(std::move(reach)) {
    auto* grid = new QGridLayout(this);
    grid->setColumnStretch(1, 1);
    grid->setVerticalSpacing(kRowSpacing);
    // Listens to clicked, which setChecked does not emit, so showing a channel does not write its
    // switch back to the session.
    connect(Switch(), &QCheckBox::clicked, this, &CCompressorControls::OnSwitchClicked);
    for (int s = 0; s < kSettingCount; ++s) {
        rows_[size_t(s)] = AddSliderRow(*grid, s, this, kRows[size_t(s)].shape);
        // The row number is captured by value, since the loop variable is gone by the time the
        // slider moves.
        connect(rows_[size_t(s)].slider, &CXBmpSlider::moved, this,
                [this, s](int position) { OnSliderMoved(Setting(s), position); });
    }
    grid->setRowStretch(kSettingCount, 1);
    Retranslate();
}

void CCompressorControls::ShowChannel(int channel) {
    // Must be set before ShowTexts, which takes its channel from this field.
    channel_ = channel;
    Switch()->setChecked(CompressorOn(session_, channel));
    const CompressorSliders sliders = SlidersForCompressor(session_.working.compressors[size_t(channel)]);
    rows_[kThreshold].slider->SetPos(sliders.threshold);
    rows_[kRatio].slider->SetPos(sliders.ratio);
    rows_[kAttack].slider->SetPos(sliders.attack);
    rows_[kRelease].slider->SetPos(sliders.release);
    ShowTexts();
}

void CCompressorControls::Retranslate() {
    setTitle(Tr(kTitle));
    Switch()->setText(Tr(kSwitchText));
    for (int s = 0; s < kSettingCount; ++s) rows_[size_t(s)].caption->setText(Tr(kRows[size_t(s)].caption));
}

// The texts show the stored settings, not the slider positions (30.0:1 where the slider stands at 299).
void CCompressorControls::ShowTexts() {
    // Reads channel_ afresh on each call, so it suits both a change of channel and the end of an
    // edit.
    const CompressorSettings& s = session_.working.compressors[size_t(channel_)];
    rows_[kThreshold].value->setText(QString::asprintf("%.0fdB", s.threshold));
    rows_[kRatio].value->setText(QString::asprintf("%.1f:1", s.ratio));
    rows_[kAttack].value->setText(QString::asprintf("%.0fms", s.attack));
    rows_[kRelease].value->setText(QString::asprintf("%.0fms", s.release));
}

// The shown channel's four settings with the moved one replaced go to every channel of the reach,
// the times in whole milliseconds and never below the sliders' 1 ms (the factory attack decodes to
// 0.9999988 ms).
void CCompressorControls::OnSliderMoved(Setting setting, int position) {
    // Works on a copy, because the three settings that were not moved go out with the new one;
    // linked channels therefore take over all four values of the shown channel.
    CompressorSettings settings = session_.working.compressors[size_t(channel_)];
    switch (setting) {
        case kThreshold:
            settings.threshold = float(position);
            break;
        case kRatio:
            // Slider positions are tenths: position 45 gives a ratio of 4.5.
            settings.ratio = float(position / 10.0);
            break;
        case kAttack:
            settings.attack = float(position);
            break;
        case kRelease:
            settings.release = float(position);
            break;
        case kSettingCount:
            return;
    }
    // Applies whichever slider moved. A stored attack of 0.9999988 truncates to 0 and is raised to
    // 1; 12.7 becomes 12.
    settings.attack = std::max(1.0f, std::trunc(settings.attack));
    settings.release = std::max(1.0f, std::trunc(settings.release));
    // The reach is asked at each edit, so it can follow changes of the links. The texts come after
    // the writes because they show what the session then holds.
    for (int channel : reach_(channel_)) WriteCompressor(session_, channel, settings);
    ShowTexts();
}

void CCompressorControls::OnSwitchClicked(bool on) {
    for (int channel : reach_(channel_)) WriteCompressorSwitch(session_, channel, on);
}

}  // namespace dsptune
