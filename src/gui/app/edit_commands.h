#pragma once
// The ribbon's undo, redo and A/B commands with their shortcuts (Ctrl+Z; Ctrl+Shift+Z and Ctrl+Y),
// the step names as the buttons' tooltips, and the status bar pane that says which side of the
// compare sounds.
#include <QObject>
#include <functional>

class QLabel;
class QStatusBar;
class QWidget;

namespace dsptune {

class CAbCompare;
class CEditHistory;
class CRibbonBar;
class Session;

class CEditCommands : public QObject {
    Q_OBJECT
  public:
    CEditCommands(Session& session, CRibbonBar& ribbon, QStatusBar& statusBar, QWidget& window,
                  std::function<void()> refreshWindows);
    ~CEditCommands() override;

    // Runs the command when it is one of these; false otherwise.
    bool handle(int id);
    // The image was replaced: the history is cleared and the compare ends.
    void imageReplaced();

    CEditHistory& history() { return *history_; }
    CAbCompare& compare() { return *compare_; }

  private:
    void update();

    CRibbonBar& ribbon_;
    CEditHistory* history_;
    CAbCompare* compare_;
    QLabel* sounding_;
};

}  // namespace dsptune
