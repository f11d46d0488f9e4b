#pragma once
// What the status bar and the ribbon show about the link and the device: the connection pane 120, the
// mode pane 121 and the wireless-microphone readouts 32926..32937 fed by the 500 ms status report.
#include <QColor>
#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <map>

class QStatusBar;
class QWidget;

namespace dsptune {
class Session;
struct LinkState;
struct DeviceState;
}  // namespace dsptune

namespace dsptune {

inline constexpr int kConnectionPaneId = 120;
inline constexpr int kModePaneId = 121;
// Readouts of microphone A: RF/AF, frequency, battery; then microphone B; the same again at
// kMicPaneSecondPlace for the second ribbon place.
inline constexpr int kMicPaneFirstId = 32926;
inline constexpr int kMicPaneLastId = 32937;
inline constexpr int kMicPaneSecondPlace = 6;

// "USB：已连接" / "IP：已连接" / "未连接" (by language) and green or red.
QString ConnectionPaneText(const LinkState& link);
QColor ConnectionPaneColor(const LinkState& link);
// "当前模式:M1" .. "M4" for CurrentModeSlot 0..3.
QString ModePaneText(const LinkState& link);

// Bar strings of level 0 (none) to 5.
QString LevelBars(int level);
// "%.2fMHz" of the receiver channel index; an index above 199 shows "665.25MHz".
QString ChannelFrequencyText(uint8_t channelIndex);

// The text of readout updateId (32926..32937) from the last status report; empty for other ids.
QString MicPaneText(const DeviceState& device, int updateId);

// Keeps panes 120 and 121 in a status bar (a separator between them, both in red until the state
// colours them; 121 stays red) and any microphone readouts the shell placed up to date.
class CStatusPanes : public QObject {
    Q_OBJECT
  public:
    CStatusPanes(const Session& session, QStatusBar* bar);

    // A label for readout updateId, placed by the caller (ribbon), refreshed with the others.
    QLabel* createMicPane(int updateId, QWidget* parent);
    // The pane or readout with this id, or nullptr.
    QLabel* pane(int id) const;
    // Follows the global state: call from the idle/timer update and after message 1002.
    void Refresh();

  private:
    const Session& session_;
    std::map<int, QPointer<QLabel>> panes_;
};

}  // namespace dsptune
