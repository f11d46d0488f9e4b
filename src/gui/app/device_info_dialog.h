#pragma once
// The device information box (dialog 100, command 57664): model, MCU, DSP and converter names of the
// connected processor, with the hidden model line and "Peak" check revealed by Ctrl+Shift+F11.
#include <QDialog>
#include <cstdint>

class QCheckBox;
class QLabel;

namespace dsptune {

// Converter ids as the channel editor last copied them from the status report.
struct ConverterIds {
    uint8_t mic = 0;    // status byte 16
    uint8_t music = 0;  // byte 22
    uint8_t ch12 = 0;   // byte 20
    uint8_t ch34 = 0;   // byte 19
    uint8_t ch56 = 0;   // byte 18
    uint8_t ch78 = 0;   // byte 17
};

// The application's device information values.
ConverterIds& DeviceConverterIds();
// Copies the converter ids of the last status report into DeviceConverterIds().
void CaptureConverterIds();

// "MIC:%s\nMusic:%s\nCH12:%s\nCH34:%s\nCH56:%s\nCH78:%s " with the converter names.
QString ConverterText(const ConverterIds& ids);

class CAboutDlg : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kDialogId = 100;
    static constexpr int kModelId = 1005;
    static constexpr int kDspId = 1006;
    static constexpr int kMcuId = 1007;
    static constexpr int kPeakId = 1045;
    static constexpr int kConvertersId = 1283;

    explicit CAboutDlg(QWidget* parent = nullptr);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

  private:
    QLabel* model_;
    QLabel* mcu_;
    QLabel* dsp_;
    QLabel* converters_;
    QCheckBox* peak_;
};

// Runs the box modally.
void ShowDeviceInfoDialog(QWidget* owner);

}  // namespace dsptune
