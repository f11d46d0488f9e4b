#pragma once
// A group of the output pages whose on/off switch sits in its title line, at the right: the
// compressor and the delay groups.
#include <QGroupBox>

class QCheckBox;

namespace dsptune {

class CSwitchedGroup : public QGroupBox {
    Q_OBJECT
  public:
    CSwitchedGroup(int switchId, QWidget* parent);

    QCheckBox* Switch() const { return switch_; }

    // Wide enough for the title and the switch side by side.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    int TitleLineWidth() const;

    QCheckBox* switch_;
};

}  // namespace dsptune
