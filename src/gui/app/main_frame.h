#pragma once
// The program's only top-level window: the ribbon, the main view and the status bar with the
// connection and mode panes, the EQ bypass check 1121 and the EQ reset button 1122. It steers the
// mouse wheel over the ribbon, keeps its minimum size and asks to save changed parameters on closing.
#include <QMainWindow>

#include "gui/app/tuner_view.h"
#include "gui/shared/language.h"

class QCheckBox;
class QPushButton;

namespace dsptune {

class CEditCommands;
class CRibbonBar;
class CStatusPanes;
class Session;

class CMainFrame : public QMainWindow {
    Q_OBJECT
  public:
    static constexpr int kMinimumWidth = 1040, kMinimumHeight = 700;
    static constexpr char kInstanceProperty[] = "ROWAN V1.0";
    static constexpr TextPair kTitle{"效果器调音软件v1.4.3", "Effect Processor Tuner v1.4.3"};

    // The session, one for the run, outlives the frame. connection: what the view connects at start.
    explicit CMainFrame(Session& session, const StartConnection& connection = {});
    ~CMainFrame() override;

    CRibbonBar& ribbon() const { return *ribbon_; }
    CTunerView& view() const { return *view_; }
    CStatusPanes& panes() const { return *panes_; }
    CEditCommands& edits() const { return *edits_; }

    // Brings the window to the front, restoring it when minimised (a second start asks for this).
    void raiseToFront();

  protected:
    void closeEvent(QCloseEvent* event) override;
    // F7 released anywhere in the program opens the machine settings window.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void onCommand(int id);
    void onCategoryChanged(int index);
    void onWheel(const QPoint& globalPosition, int delta);
    void updateStatusElements();
    void refreshRecentFiles();

    CRibbonBar* ribbon_;
    CTunerView* view_;
    CStatusPanes* panes_;
    QCheckBox* bypass_;
    QPushButton* resetEq_;
    CEditCommands* edits_ = nullptr;
    bool shutDown_ = false;
};

}  // namespace dsptune
