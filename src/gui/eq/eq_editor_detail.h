#pragma once
// The EQ editor's band detail group (controls 1199..1214): the selected band's number, its type radios,
// vertical sliders for gain (0.1 dB), frequency (Hz) and Q (x 100) and an edit box for each value.
#include <QWidget>
#include <array>
#include <optional>

#include "core/dsp/band_record.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace dsptune {

class CXBmpSlider;

class CEqBandDetail : public QWidget {
    Q_OBJECT
  public:
    explicit CEqBandDetail(QWidget* parent = nullptr);

    void SetLanguage(int language);
    // Static 1203: the band number (band + 1).
    void SetBandNumber(int band);
    // Edits, sliders (clamped to their ranges), the type radio, the Q range (10..3000 for a PEQ, else
    // 10..200) and the gain controls, enabled only for types 1, 4 and 5.
    void Refresh(int displayedType, const EqBandRecord& band);
    // The crossover drop-down (1134 with label 1215) showing a family 0..10, or hidden.
    void ShowCrossover(std::optional<int> family);

    QString GainText() const;
    QString FrequencyText() const;
    QString QText() const;

  signals:
    // A type radio 1204..1208 was clicked: type 1..5.
    void typeClicked(int type);
    // A slider moved (its edit now shows the position) or Enter was released in one of the edits.
    void editsEntered();
    // The user chose crossover family 0..10 in the drop-down.
    void crossoverChosen(int family);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    int language_ = 0;
    QLabel* number_;
    QGroupBox* typeGroup_;
    QButtonGroup* typeButtons_;
    std::array<QRadioButton*, 5> radios_{};
    std::array<QGroupBox*, 3> valueGroups_{};  // F, Gain, Q
    CXBmpSlider* gainSlider_;
    CXBmpSlider* frequencySlider_;
    CXBmpSlider* qSlider_;
    QLineEdit* gainEdit_;
    QLineEdit* frequencyEdit_;
    QLineEdit* qEdit_;
    QLabel* crossoverLabel_;
    QComboBox* crossover_;
};

}  // namespace dsptune
