#pragma once
// The modeless windows the application owns (machine settings, remote, input source, input settings,
// features, plug control, network connection): each is created on first use by the factory its
// subsystem registered, and forgotten when it is destroyed. A window may offer the slots refresh()
// (refill from the mirrored state) and retranslate().
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <vector>

namespace dsptune {

inline constexpr int kMachineSettingsWindow = 335;
inline constexpr int kRemoteWindow = 373;
inline constexpr int kFeaturesWindow = 515;
inline constexpr int kPlugControlWindow = 479;
inline constexpr int kNetworkWindow = 521;

using WindowFactory = std::function<QWidget*(int argument, QWidget* owner)>;

class ModelessWindows {
  public:
    void registerFactory(int dialogId, WindowFactory factory);
    // Creates the window on first use (nullptr when no factory is registered), then refreshes,
    // retranslates, shows and raises it. The argument goes to the factory (input source layout).
    QWidget* open(int dialogId, int argument, QWidget* owner);
    // A window made elsewhere that the application keeps track of from now on.
    void adopt(int dialogId, QWidget* window);
    QWidget* find(int dialogId) const;
    // A factory is registered for the window: its command can open it.
    bool offers(int dialogId) const { return factories_.count(dialogId) != 0; }
    // The windows that have a factory.
    std::vector<int> offered() const;

    // Closes every window that shows device data (a new device arrived).
    void closeDeviceWindows();
    // Refreshes the windows that follow a full read or write.
    void refreshAfterSynchronization();
    // Relabels every open window after a language table load.
    void retranslateAll();

  private:
    std::map<int, WindowFactory> factories_;
    std::map<int, QPointer<QWidget>> windows_;
};

// The application's windows.
ModelessWindows& ShellWindows();

}  // namespace dsptune
