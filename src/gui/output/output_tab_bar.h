#pragma once
// The tab row of the output pages: CH 1..CH 8, Location, Record and Comp. The output, speaker
// placement and record pages each carry one; a click asks the hosting view for the page it names
// (the output page on a channel, the speaker placement page, the record page). The captions come from
// the hosting page's language table, keyed by the buttons' control ids.
#include <QWidget>
#include <array>

class QButtonGroup;
class QPushButton;

namespace dsptune {

class COutputTabBar : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kChannelCount = 8;
    // Control ids of CH 1..CH 8, in channel order.
    static constexpr std::array<int, kChannelCount> kChannelIds{1069, 1072, 1070, 1071,
                                                                1076, 1077, 1078, 1079};
    static constexpr int kLocationId = 1073;
    static constexpr int kRecordId = 1074;
    static constexpr int kCompId = 1075;

    // What the row highlights: a channel 0..7, or the location or record tab.
    enum Tab : int { kLocation = kChannelCount, kRecord };

    explicit COutputTabBar(QWidget* parent = nullptr);

    // Highlights tab (a channel 0..7, kLocation or kRecord). The Record button shows on every output
    // page, so the record page can be reached; the Comp button, which has no page, stays hidden.
    void setCurrent(int tab);
    int current() const { return current_; }
    QPushButton* button(int tab) const;

  signals:
    // The user clicked a tab: a channel 0..7, kLocation or kRecord.
    void tabClicked(int tab);

  private:
    QButtonGroup* group_;
    std::array<QPushButton*, kChannelCount + 2> buttons_{};
    int current_ = 0;
};

// Connects a tab row to the page that carries it: a click asks for the output page on the channel,
// the speaker placement page or the record page through the page's editorRequested.
class CEditorPage;
void ForwardTabClicks(COutputTabBar& tabs, CEditorPage& page);

}  // namespace dsptune
