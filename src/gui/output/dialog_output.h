#pragma once
// CDialogOutput (dialog 385): the output channel page. It edits one output channel at a time, the
// current channel: its mix levels, EQ (set 7 + channel, with the crossover band), compressor and
// delay, and shows the role, mute and polarity of all eight channels and the three link boxes.
// Mix levels, EQ edits, EQ bypass and reset, the compressor and the delay mode reach the current
// channel's linked set; roles, mute, polarity, delay time, split row and delay switch only their
// own channel.
#include <QString>
#include <array>
#include <functional>
#include <vector>

#include "core/output/channel_links.h"
#include "gui/shared/editor_page.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace dsptune {

class CCompressorControls;
class CDelayControls;
class CMixControls;
class COutputEqPane;
class COutputTabBar;
class CPageTitle;

class CDialogOutput : public CEditorPage {
    Q_OBJECT
  public:
    static constexpr int kDialogId = 385;
    static constexpr int kChannelCount = 8;
    // Control ids by channel CH 1..CH 8.
    static constexpr std::array<int, kChannelCount> kRoleListIds{1217, 1218, 1219, 1220,
                                                                 1221, 1222, 1223, 1224};
    static constexpr std::array<int, kChannelCount> kMuteIds{1045, 1047, 1048, 1049, 1050, 1051, 1052, 1053};
    static constexpr std::array<int, kChannelCount> kPolarityIds{1054, 1055, 1056, 1057,
                                                                 1058, 1059, 1060, 1061};
    // FL+FR, SL+SR, SBL+SBR (RolePair order).
    static constexpr std::array<int, 3> kLinkIds{1062, 1064, 1068};

    // Asks a Yes/No question; true for Yes. The application answers through its own prompts.
    using Question = std::function<bool(const QString& text)>;

    // A channel outside 0..7 opens CH 1.
    CDialogOutput(Session& session, int channel, QWidget* parent = nullptr);

    int kind() const override { return kEditorOutput; }
    // Makes the channel current (ignored outside 0..7) and refreshes every control.
    void switchTo(int channel) override;
    void refresh() override;
    void retranslate() override;
    CEqEditorPane* eqPane() const override;

    int channel() const { return channel_; }
    // The current channel's linked set, in channel order.
    std::vector<int> linkedSet() const { return reach(channel_); }
    void setQuestion(Question question) { question_ = std::move(question); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // dialog_output_channels.cpp: role lists, mute and polarity boxes, link boxes.
    void createChannelControls();
    void retranslateChannelControls();
    void refreshChannelControls();
    void changeRole(int channel, int role);
    void linkPair(RolePair pair, bool checking);
    // A hosting view makes the channel current (and remembers it for the Output category); a page on
    // its own switches itself.
    void makeCurrent(int channel);

    // dialog_output.cpp
    std::vector<int> reach(int channel) const;
    void changeMix(int level, int percent);
    void refreshTitle();
    void refreshMix();
    void layoutPage();

    int channel_;
    Question question_;
    COutputTabBar* tabs_;
    CPageTitle* title_;
    std::array<QComboBox*, kChannelCount> roles_{};
    std::array<QCheckBox*, kChannelCount> mutes_{};
    std::array<QCheckBox*, kChannelCount> polarities_{};
    std::array<QLabel*, kChannelCount> channelNames_{};
    std::array<QCheckBox*, 3> links_{};
    QWidget* channelGroup_ = nullptr;
    QWidget* linkGroup_ = nullptr;
    CMixControls* mix_;
    CCompressorControls* compressor_;
    CDelayControls* delay_;
    COutputEqPane* eq_;
};

}  // namespace dsptune
