#pragma once
// The compressor controls of an output channel or the record output: switch 1081 and the threshold,
// ratio, attack and release sliders 1015..1018 with their texts 1225..1228. A slider move writes all
// four settings of the shown channel, a switch click the switch, to every channel the page's reach
// gives (an output channel's linked set; the record output alone).
#include <array>
#include <functional>
#include <vector>

#include "gui/output/slider_row.h"
#include "gui/output/switched_group.h"

namespace dsptune {

class Session;

class CCompressorControls : public CSwitchedGroup {
    Q_OBJECT
  public:
    static constexpr int kSwitchId = 1081;
    enum Setting { kThreshold, kRatio, kAttack, kRelease, kSettingCount };

    // The channels an edit of the shown channel reaches, in channel order.
    using Reach = std::function<std::vector<int>(int channel)>;

    CCompressorControls(Session& session, Reach reach, QWidget* parent);

    // Shows the channel (0..7, or the record output): switch, slider positions and texts.
    void ShowChannel(int channel);
    int Channel() const { return channel_; }
    void Retranslate();

  private:
    void OnSliderMoved(Setting setting, int position);
    void OnSwitchClicked(bool on);
    void ShowTexts();

    Session& session_;
    Reach reach_;
    int channel_ = 0;
    std::array<SliderRow, kSettingCount> rows_{};
};

}  // namespace dsptune
