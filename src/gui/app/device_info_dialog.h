#pragma once
// The device information box (dialog 100, command 57664): the program's name, version and licence, and
// model, MCU, DSP and converter names of the connected processor ("—" without one), with the hidden
// model line and "Peak" check revealed by Ctrl+Shift+F11.
#include <QDialog>

#include "core/state/device_state.h"

class QCheckBox;
class QLabel;

namespace dsptune {
class Session;
}

namespace dsptune {

// "MIC:%s\nMusic:%s\nCH12:%s\nCH34:%s\nCH56:%s\nCH78:%s " with the converter names.
QString ConverterText(const ConverterIds& ids);
// "dsptune <version>" and the licence, two lines.
QString ProgramText();

class CAboutDlg : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kDialogId = 100;
    static constexpr int kOkId = 1;
    static constexpr int kModelId = 1005;
    static constexpr int kDspId = 1006;
    static constexpr int kMcuId = 1007;
    static constexpr int kPeakId = 1045;
    static constexpr int kConvertersId = 1283;
    static constexpr char kProgramName[] = "program";  // object name of the program line

    // The box shows the session's identity; its Peak check switches the session's status poll.
    explicit CAboutDlg(Session& session, QWidget* parent = nullptr);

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
void ShowDeviceInfoDialog(Session& session, QWidget* owner);

}  // namespace dsptune
