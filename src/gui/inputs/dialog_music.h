#pragma once
// CDialogMusic (dialog 313): the microphone and music channel page the main view opens on. It routes
// the four microphones to channel A or B, sets their volumes and noise gates, shows their levels and the
// music input's levels and decoder format, and for the channel chosen with the buttons 1068..1070 edits
// its EQ, its echo and reverb parameters (the nine-row effect list) and opens its effect EQ pages from
// two thumbnails.
#include <QTimer>
#include <array>
#include <cstdint>

#include "gui/shared/editor_page.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace dsptune {

class CEqEditorPane;
class CPeakMeter;
class CSmallEqPanel;
class CXBmpSlider;

class CDialogMusic : public CEditorPage {
    Q_OBJECT
  public:
    static constexpr int kDialogId = 313;
    static constexpr int kMicCount = 4;
    static constexpr int kChannelA = 0, kChannelB = 1, kChannelMusic = 2;
    static constexpr int kTimerMs = 300;  // timer 1: meters, converter ids, decoder format

    // Control ids.
    static constexpr int kChannelButtonFirst = 1068;  // 1068..1070: channel A, B, music
    static constexpr int kMicGroupFirst = 1185;       // 1185..1188
    static constexpr int kRouteRadioFirst = 1190;     // 1190 + 2m: CH A, 1191 + 2m: CH B
    static constexpr int kGateSliderFirst = 1052;     // 1052..1055
    static constexpr int kVolumeSliderFirst = 1056;   // 1056..1059
    static constexpr int kGateValueFirst = 1152;      // 1152 + 2m, caption 1153 + 2m
    static constexpr int kVolumeValueFirst = 1160;    // 1160 + 2m, caption 1161 + 2m
    static constexpr int kMicMeterFirst = 1170;       // 1170..1173
    static constexpr int kMusicMeterFirst = 1168;     // 1168, 1169
    static constexpr int kMusicGroup = 1142;
    static constexpr int kDecoderFormat = 1222;
    static constexpr int kEffectList = 1141;
    static constexpr int kValueSlider = 1000;
    static constexpr int kValueEdit = 1038;
    static constexpr int kParameterName = 1124;
    static constexpr int kEchoTypeLabel = 1282;
    static constexpr int kEchoMono = 1281;
    static constexpr int kEchoStereo = 1215;
    static constexpr int kReverbThumbnail = 1144;
    static constexpr int kReverbCaption = 1132;
    static constexpr int kReverbHint = 1146;
    static constexpr int kEchoThumbnail = 1143;
    static constexpr int kEchoCaption = 1145;
    static constexpr int kEchoHint = 1189;

    CDialogMusic(Session& session, int channel, QWidget* parent);

    int kind() const override { return kEditorChannel; }
    // Channel buttons 1068..1070 and ShowEditor with this page shown: the channel, then a refresh.
    void switchTo(int channel) override;
    void refresh() override;
    void retranslate() override;
    CEqEditorPane* eqPane() const override { return eq_; }

    int channel() const { return channel_; }
    int selectedRow() const { return row_; }
    // Timer 1: the meters, the converter ids and the decoder format from the last status report.
    void showStatus();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Arrow keys and the wheel over the effect list step the selected row's value.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct MicControls {
        QGroupBox* group;
        QRadioButton* toA;
        QRadioButton* toB;
        QButtonGroup* route;
        CXBmpSlider* gate;
        CXBmpSlider* volume;
        QLabel* gateCaption;
        QLabel* volumeCaption;
        QLabel* gateValue;
        QLabel* volumeValue;
        CPeakMeter* meter;
    };

    // dialog_music_mics.cpp
    void createMicControls();
    void createMusicPeak();
    void retranslateMics();
    void routeMic(int mic, bool toA);
    void changeMicLevel(int mic, const CXBmpSlider* slider, int position);
    void refreshRouting();
    void refreshMicVisibility();
    void refreshMicLevels();
    void placeMics(int& x, int y);

    // dialog_music_effects.cpp
    void createEffectControls();
    void retranslateEffects();
    void selectRow(int row);
    void changeEffectValue(int value);
    void refreshEffects();
    void enableEffects(bool enabled);
    void placeEffects(int x, int y);

    // dialog_music_monitor.cpp (with showStatus)
    void createThumbnails();
    void retranslateThumbnails();
    // The effect EQ page of the current channel, by channel A and B.
    void openEffectEq(const std::array<int, 2>& pagesByChannel);
    void refreshThumbnails();
    void placeThumbnails(int x, int y, int width);

    void createChannelButtons();
    void retranslateTexts();
    void refreshChannelButtons();
    void refreshEq();
    void layoutPage();

    int channel_;
    int row_ = 0;

    std::array<MicControls, kMicCount> mics_{};
    QGroupBox* musicGroup_ = nullptr;
    std::array<CPeakMeter*, 2> musicMeters_{};
    QLabel* decoderFormat_ = nullptr;

    QButtonGroup* channelButtons_ = nullptr;
    std::array<QPushButton*, 3> channelButton_{};

    QTableWidget* effectList_ = nullptr;
    CXBmpSlider* valueSlider_ = nullptr;
    QLineEdit* valueEdit_ = nullptr;
    QLabel* parameterName_ = nullptr;
    QLabel* echoTypeLabel_ = nullptr;
    QRadioButton* echoMono_ = nullptr;
    QRadioButton* echoStereo_ = nullptr;
    QButtonGroup* echoType_ = nullptr;

    CSmallEqPanel* reverbThumbnail_ = nullptr;
    CSmallEqPanel* echoThumbnail_ = nullptr;
    std::array<QLabel*, 4> thumbnailTexts_{};  // reverb caption, hint, echo caption, hint

    CEqEditorPane* eq_ = nullptr;
    QTimer statusTimer_;  // timer 1
};

}  // namespace dsptune
