#pragma once
// CSetDlg (dialog 335, "Machine Set"): the processor's machine settings record. Every control edits
// the session's edited copy (the start volumes are also heard at once); Apply makes it the applied
// copy and writes it to the processor in one message, Cancel and the close box discard what was not
// applied. The buttons M1..M4 ask for a mode slot's factory parameters, which the owner restores.
#include <QDialog>
#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QRadioButton;

namespace dsptune {

class CXBmpSlider;
class Session;
enum class VolumeChannel;

class CSetDlg : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kDialogId = 335;

    // The session outlives the dialog.
    explicit CSetDlg(Session& session, QWidget* parent = nullptr);

  public slots:
    // Every control from the edited copy (the applied copy, unless edits are pending), the HDMI group
    // by the model, the current mode slot's button highlighted.
    void refresh();
    // Captions from the language table, "无效"/"Invalid" of the unused start volumes.
    void retranslate();

  signals:
    // A short notice for the user (text, milliseconds).
    void noticeRequested(const QString& text, int milliseconds);
    // The user asked for the factory parameters of mode slot 0..3.
    void factoryModeRequested(int slot);

  protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    // The wheel over the window moves the focused slider.
    void wheelEvent(QWheelEvent* event) override;

  private:
    // One channel's start and maximum volume rows.
    struct VolumeRows {
        QLabel* startCaption;
        CXBmpSlider* start;
        QLabel* startValue;
        QCheckBox* enable;
        CXBmpSlider* maximum;
        QLabel* maximumValue;
    };

    QGroupBox* createVolumeGroup();
    QGroupBox* createSaveModeGroup();
    QGroupBox* createLockGroup();
    QGroupBox* createPowerOnGroup();
    QGroupBox* createHdmiGroup();
    QGroupBox* createRouteGroup();
    QGroupBox* createFactoryGroup();
    void addVolumeRows(VolumeChannel channel, QGridLayout* grid, int firstRow);

    VolumeRows& rows(VolumeChannel channel);
    void showStart(VolumeChannel channel);
    void showMaximum(VolumeChannel channel);
    void showRoute();
    void showCurrentSlot();
    // A start volume moved by the user or brought down by its maximum: stored and heard.
    void startMoved(VolumeChannel channel, int position);
    void maximumMoved(VolumeChannel channel, int position);
    void enableToggled(VolumeChannel channel, bool enabled);
    void apply();

    Session& session_;
    std::array<VolumeRows, 2> volumes_{};
    QRadioButton* byPower_ = nullptr;
    QRadioButton* byMode_ = nullptr;
    QCheckBox* lock_ = nullptr;
    QComboBox* powerOn_ = nullptr;
    QGroupBox* hdmiGroup_ = nullptr;
    QCheckBox* hdmiMute_ = nullptr;
    QButtonGroup* routes_ = nullptr;
    std::array<QPushButton*, 4> factory_{};
};

}  // namespace dsptune
