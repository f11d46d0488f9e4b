#pragma once
// The EQ pane of the output channel page: the EQ editor on the shown channel's set (7 + channel)
// whose commits, bypass and reset reach the channel's linked set. The reset takes its time: a notice
// stays up for a second per channel, then each channel is reset by its role.
#include <QPointer>
#include <functional>
#include <vector>

#include "gui/eq/eq_editor_pane.h"

class QLabel;

namespace dsptune {

class COutputEqPane : public CEqEditorPane {
    Q_OBJECT
  public:
    static constexpr int kResetNoticeMsPerChannel = 1000;

    using Reach = std::function<std::vector<int>(int channel)>;

    COutputEqPane(QWidget* page, Session& session, Reach reach);

    // The band list's width: its columns (the type column 60 px, the frequency column wide enough
    // for "16000Hz"), frame and scroll bar.
    int ListWidth() const;

    // Channel 0..7: its set, its bypass word (address 15), then a reload.
    void ShowChannel(int channel);
    int Channel() const { return channel_; }

    // The negation of the shown channel's bypass, written to every channel of the linked set.
    void ToggleBypass() override;
    // The notice, then ResetChannelEq for each channel of the linked set (as it was when asked) in
    // channel order, then a reload.
    void ResetEq() override;
    // Runs the reset the notice announced at once (the notice's time is up).
    void FinishReset();
    bool ResetPending() const { return !pendingReset_.empty(); }

  private:
    void ShowNotice();

    Session& session_;
    Reach reach_;
    int channel_ = 0;
    std::vector<int> pendingReset_;
    QLabel* notice_;
};

}  // namespace dsptune
