#pragma once
// CCloudnessDlg (dialog 515, "Features"): a modeless window for the features without a page of their
// own: the microphone exciter with its three-band EQ and the microphone bass enhancement, the music
// bass enhancement, the automatic sub decay and the automatic music input level control. Every control
// writes at once; refresh() fills them from the session's mirrored state.
#include <QDialog>
#include <vector>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;

namespace dsptune {

class CXBmpSlider;
class Session;
struct FeatureCheck;
struct FeatureSlider;

class CCloudnessDlg : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kDialogId = 515;
    static constexpr int kSubDecayText = 1021;

    // The session outlives the dialog.
    explicit CCloudnessDlg(Session& session, QWidget* parent = nullptr);

  public slots:
    // Check boxes from their shadow values, sliders and their texts from the working values.
    void refresh();
    // Captions and title in the current language; the window takes the size its texts need.
    void retranslate();

  private:
    struct SliderControls {
        const FeatureSlider* row;
        CXBmpSlider* slider;
        QWidget* caption;  // a label, or the check box that switches the slider's feature
        QLabel* value;
    };
    struct CheckControls {
        const FeatureCheck* row;
        QCheckBox* box;
    };

    void createCheck(const FeatureCheck& row, QGridLayout* groupLayout);
    void createSlider(const FeatureSlider& row, QGridLayout* groupLayout);
    void addSeparator(int row, QGridLayout* groupLayout);
    QWidget* findCaption(int ctrlId) const;
    void moveSlider(const SliderControls& controls, int position);
    // The value texts keep the width of their longest text, so the sliders stay put as they move.
    void fitValueWidths();

    Session& session_;
    std::vector<QGroupBox*> groups_;
    std::vector<CheckControls> checks_;
    std::vector<SliderControls> sliders_;
    QLabel* subDecayText_ = nullptr;
};

}  // namespace dsptune
