#pragma once
// CDialogEfx (dialog 421): the effect EQ page. It edits one of the four 7-band effect EQs with the EQ
// editor, chosen by the index the microphone page's thumbnails open it with: 0 reverb A (set 4),
// 1 reverb B (set 5), 2 echo A (set 2), 3 echo B (set 3). Opening it again with another index
// re-targets it; button 1068 returns to the microphone page on the effect's channel.
#include "gui/shared/editor_page.h"

class QLabel;
class QPushButton;

namespace dsptune {

class CEqEditorPane;

class CDialogEfx : public CEditorPage {
    Q_OBJECT
  public:
    static constexpr int kDialogId = 421;
    static constexpr int kTitleId = 1258;
    static constexpr int kBackId = 1068;
    static constexpr int kEffectCount = 4;

    // An index outside 0..3 opens reverb A.
    CDialogEfx(Session& session, int index, QWidget* parent = nullptr);

    int kind() const override { return kEditorEffect; }
    // Another effect: title, set, bypass source and colours follow, then the editor reloads. An index
    // outside 0..3 is ignored.
    void switchTo(int index) override;
    void refresh() override;
    void retranslate() override;

    CEqEditorPane* eqPane() const override { return pane_; }

    int index() const { return index_; }
    // The microphone channel the effect belongs to (0 A, 1 B).
    int channel() const;
    CEqEditorPane& pane() const { return *pane_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void applyEffect();
    void relabel();

    int index_ = 0;
    QLabel* title_;
    QPushButton* back_;
    CEqEditorPane* pane_;
};

}  // namespace dsptune
