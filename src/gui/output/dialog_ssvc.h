#pragma once
// CSSVCDlg (dialog 334): the speaker placement page. The room diagram and the position edits move the
// listener and the eight speakers of the session's room geometry, each move sending the geometry and
// the distance-compensation levels; beside them the room size, and below the diagram each output
// channel's placement volume and Locate switch. The tab row leads to the other output pages.
#include <QPointF>
#include <QRect>
#include <array>

#include "core/dsp/room_model.h"
#include "core/output/output_channel.h"
#include "gui/shared/editor_page.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace dsptune {

class COutputTabBar;
class CSSVolumePanel;
class CUpDown;
class CXBmpSlider;

class CSSVCDlg : public CEditorPage {
    Q_OBJECT
  public:
    static constexpr int kDialogId = 334;
    static constexpr int kPointCount = 1 + kSpeakerCount;  // the listener, then speakers k = 0..7

    // Control ids.
    static constexpr int kRoomSizeGroup = 1007, kUnitLabel = 1005;
    static constexpr int kWidthLabel = 1229, kLengthLabel = 1139;
    static constexpr int kWidthEdit = 1038, kLengthEdit = 1039;
    static constexpr int kWidthSpin = 1242, kLengthSpin = 1243;
    static constexpr int kModifyButton = 1239;
    static constexpr int kListenerGroup = 1006, kCenterButton = 1238;
    static constexpr int kListenerXEdit = 1230, kListenerYEdit = 1049;
    static constexpr int kListenerXSpin = 1244;  // y 1245
    static constexpr int kSpeakerGroup = 1002, kResetButton = 1216;
    static constexpr int kSpeakerEditFirst = 1050;  // x 1050 + 2k, y 1051 + 2k
    static constexpr int kSpeakerSpinFirst = 1246;  // x 1246 + 2k, y 1247 + 2k
    static constexpr std::array<int, kSpeakerCount> kSpeakerLabels{1011, 1012, 1013, 1022,
                                                                   1023, 1017, 1018, 1019};
    static constexpr int kRoleLabelFirst = 1123;     // 1123..1130, "(role)" of CH 1..CH 8
    static constexpr int kVolumeSliderFirst = 1041;  // 1041..1048
    static constexpr int kVolumeValueFirst = 1131;   // 1131..1138
    static constexpr std::array<int, kOutputChannelCount> kLocateBoxes{1231, 1232, 1233, 1234,
                                                                       1235, 1236, 1240, 1241};

    CSSVCDlg(Session& session, QWidget* parent);

    int kind() const override { return kEditorSpeakers; }
    void refresh() override;
    void retranslate() override;

    CSSVolumePanel& diagram() const { return *diagram_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // The edits and arrows of one point: the listener (0) or speaker k (k + 1).
    struct PointControls {
        QLineEdit* x;
        QLineEdit* y;
        CUpDown* xSpin;
        CUpDown* ySpin;
    };
    struct ChannelControls {
        QLabel* name;  // "CH n", no id
        QLabel* role;
        CXBmpSlider* volume;
        QLabel* value;
        QCheckBox* locate;
    };

    // dialog_ssvc_room.cpp
    void createRoomControls();
    void createPointControls();
    void retranslateRoom();
    // Width and length from their edits, clamped and written back; the spins too when asked.
    void applyRoomSize(bool setSpins);
    // The point's two edits read, clamped into the room, written back (with the spins when asked),
    // then the point is moved.
    void applyPoint(int index, bool setSpins);
    void stepPoint(int index, bool x, int value);
    void showPoint(int index, QPointF metres, bool withSpins);
    // Sends the point: MoveListener or MoveSpeaker.
    void movePoint(int index, QPointF metres);
    void onDiagramPoint(int index, QPointF metres);
    void centerListener();
    void resetRoom();
    void setPositionRanges();
    void refreshRoom();

    // dialog_ssvc_channels.cpp
    void createChannelControls();
    void retranslateChannels();
    void changeVolume(int channel, int percent);
    void locate(int channel, bool on);
    void refreshChannels();
    void refreshLocate();

    // dialog_ssvc_layout.cpp
    void layoutPage();
    // The width the room column needs for its captions in the current language.
    int roomColumnWidth() const;
    void placeRoomControls(int x, int y, int width);
    void placeChannels(const QRect& strip);

    COutputTabBar* tabs_;
    CSSVolumePanel* diagram_;

    QGroupBox* roomGroup_ = nullptr;
    QLabel* widthLabel_ = nullptr;
    QLabel* lengthLabel_ = nullptr;
    QLabel* unitLabel_ = nullptr;
    QLineEdit* widthEdit_ = nullptr;
    QLineEdit* lengthEdit_ = nullptr;
    CUpDown* widthSpin_ = nullptr;
    CUpDown* lengthSpin_ = nullptr;
    QPushButton* modify_ = nullptr;

    QGroupBox* listenerGroup_ = nullptr;
    QPushButton* center_ = nullptr;
    QGroupBox* speakerGroup_ = nullptr;
    QPushButton* reset_ = nullptr;
    std::array<QLabel*, kSpeakerCount> speakerLabels_{};
    std::array<QLabel*, 4> axisLabels_{};  // X, Y over the listener's and the speakers' columns
    std::array<PointControls, kPointCount> points_{};

    std::array<ChannelControls, kOutputChannelCount> channels_{};
    QRect strip_;  // the channel strip's frame
};

}  // namespace dsptune
