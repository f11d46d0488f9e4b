#pragma once
// The music input windows, "Source setting": CDialogMusicInput (dialog 512) shows the sources of the
// connected model's layout, CDialogMusicInputSet (dialog 542) the sources the device extras describe.
// Each source row is a radio that selects the source, a level slider (0..100) and its value text,
// rows 35 pixels apart; every control writes at once and refresh() fills them from the shadows.
#include <QDialog>
#include <array>

#include "core/dsp/input_layouts.h"

class QButtonGroup;
class QLabel;
class QRadioButton;

namespace dsptune {

class CXBmpSlider;
class Session;

class CDialogMusicInput : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kDialogId = 512;

    // The rows of layout (one of dialog 512's) as the connected model shows them. The session outlives
    // the dialog.
    CDialogMusicInput(Session& session, int layout, QWidget* parent = nullptr);

  public slots:
    // Sliders and value texts from the level shadows, the selected source's radio checked.
    void refresh();
    // Title in the current language.
    void retranslate();

  protected:
    // Every source's controls exist; those of the sources not shown are hidden.
    CDialogMusicInput(Session& session, const InputSources& shown, int dialogId, QWidget* parent);
    // Wheel turns the window gets (over a radio, a value text or empty space) go to the focused slider.
    void wheelEvent(QWheelEvent* event) override;

  private:
    struct Row {
        QRadioButton* radio;
        CXBmpSlider* slider;
        QLabel* value;
        void setVisible(bool visible) const;
    };

    void createRow(int index);
    void placeRows(const InputSources& shown);
    void moveSlider(int index, int position);

    Session& session_;
    int dialogId_;
    QButtonGroup* radios_;
    std::array<Row, kInputSourceCount> rows_{};
};

class CDialogMusicInputSet : public CDialogMusicInput {
    Q_OBJECT
  public:
    static constexpr int kDialogId = 542;

    // Laid out from the device extras the session holds.
    explicit CDialogMusicInputSet(Session& session, QWidget* parent = nullptr);
};

}  // namespace dsptune
