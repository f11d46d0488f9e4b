#pragma once
// The ribbon's master controls: the volume and noise-gate slider pairs with their labels, the music
// pitch and the mute switches. Each change is written to the session's parameter image and sent at once.
#include <QObject>
#include <functional>

class QSlider;

namespace dsptune {

class CRibbonBar;
class Session;
struct MasterValue;
struct MuteSwitch;

class CMasterControls : public QObject {
    Q_OBJECT
  public:
    CMasterControls(Session& session, CRibbonBar& ribbon, QObject* parent = nullptr);

    // Handles a slider, pitch, mute or label command; false for any other id.
    bool handle(int id);
    // RefreshMasterControls: sliders, labels and mute checks from the shadow values, pitch sliders and
    // caption from the pitch display value.
    void refresh();
    // Timer 4: pitch sliders and caption from the pitch display value.
    void refreshPitch();
    // One wheel step over a value: both sliders of the pair move by step and both send their command.
    void step(int sliderId, int step);

    // Called when the user changed the pitch (the view restarts timer 4 while connected).
    std::function<void()> pitchChanged;

  private:
    QSlider* slider(int id) const;
    int activePosition(const std::array<int, 2>& sliders) const;
    void setSliders(const std::array<int, 2>& sliders, int value);
    void onValue(const MasterValue& control);
    void onPitch();
    void onMute(const MuteSwitch& mute);
    void writeLabels(const MasterValue& control, int value);
    void writePitchCaption(int twin, int pitch);
    void showMuteChecks();

    Session& session_;
    CRibbonBar& ribbon_;
};

}  // namespace dsptune
