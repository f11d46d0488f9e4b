#pragma once
// The delay controls of an output channel: switch 1293, the mode radios 1190 (high frequencies) and
// 1191 (whole channel), the split slider 1014 with its text 1008 and the delay slider 1019 (tenths of
// a millisecond) with its text 1038. The mode goes to every channel of the page's reach (the linked
// set); time, split row and switch only to the shown channel.
#include <functional>
#include <vector>

#include "gui/output/slider_row.h"
#include "gui/output/switched_group.h"

class QButtonGroup;
class QRadioButton;

namespace dsptune {

class Session;

class CDelayControls : public CSwitchedGroup {
    Q_OBJECT
  public:
    static constexpr int kSwitchId = 1293;
    static constexpr int kHighFrequencyId = 1190;
    static constexpr int kWholeChannelId = 1191;

    using Reach = std::function<std::vector<int>(int channel)>;

    CDelayControls(Session& session, Reach reach, QWidget* parent);

    // Shows output channel 0..7: split row, delay, switch, mode and what they enable.
    void ShowChannel(int channel);
    int Channel() const { return channel_; }
    void Retranslate();

  private:
    // With the delay on the mode radios and the delay text are usable, the split row only in
    // high-frequency mode; with it off none of them. The delay slider stays usable.
    void Enable();
    void OnSwitchClicked(bool on);
    void OnModeClicked(bool wholeChannel);
    void OnSplitMoved(int row);
    void OnDelayMoved(int tenths);

    Session& session_;
    Reach reach_;
    int channel_ = 0;
    QRadioButton* highFrequency_;
    QRadioButton* wholeChannel_;
    QButtonGroup* mode_;
    SliderRow split_;
    SliderRow delay_;
};

}  // namespace dsptune
