#pragma once
// CDialogRec (dialog 522): the record output page. It sets the record output's sends of the dry
// microphones, reverb, echo and music (1041..1044), its record level (1045), its compressor and
// switch 1081, and edits the 5-band record EQ (set 15, bypass flag module 13 address 5). Its tab row
// is the output pages' with the record tab shown and highlighted.
#include "gui/shared/editor_page.h"

namespace dsptune {

class CCompressorControls;
class CEqEditorPane;
class CMixControls;
class COutputTabBar;
class CPageTitle;

class CDialogRec : public CEditorPage {
    Q_OBJECT
  public:
    static constexpr int kDialogId = 522;
    static constexpr int kLevelRow = 4;  // the mix group's fifth row: the record level

    CDialogRec(Session& session, QWidget* parent = nullptr);

    int kind() const override { return kEditorRecord; }
    void refresh() override;
    void retranslate() override;
    CEqEditorPane* eqPane() const override { return eq_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void changeLevel(int row, int percent);
    void layoutPage();

    COutputTabBar* tabs_;
    CPageTitle* title_;
    CMixControls* mix_;
    CCompressorControls* compressor_;
    CEqEditorPane* eq_;
};

}  // namespace dsptune
