#pragma once
// The drop-down of the ribbon's application button: a column of commands, the recent-file list beside
// it and the bottom buttons (Exit). Commands report command(id); a recent entry reports its path.
#include <QFrame>
#include <QStringList>

class QLabel;
class QIcon;
class QToolButton;
class QVBoxLayout;
class QHBoxLayout;

namespace dsptune {

class CRibbonAppMenu : public QFrame {
    Q_OBJECT
  public:
    static constexpr int kRecentListWidth = 300;

    explicit CRibbonAppMenu(QWidget* parent = nullptr);

    QToolButton* addCommand(int id, const QString& text, const QIcon& icon);
    QToolButton* addBottomCommand(int id, const QString& text, const QIcon& icon);
    void setRecentLabel(const QString& text);
    // Shows "1 name", "2 name", ... with the full path as tool tip.
    void setRecentFiles(const QStringList& paths);
    QStringList recentFiles() const { return recent_; }

    // Opens below the given global point.
    void popupAt(const QPoint& globalTopLeft);

  signals:
    void command(int id);
    void recentFileChosen(const QString& path);

  private:
    QToolButton* makeButton(int id, const QString& text, const QIcon& icon);

    QVBoxLayout* commands_;
    QHBoxLayout* bottom_;
    QLabel* recentLabel_;
    QVBoxLayout* recentList_;
    QStringList recent_;
};

}  // namespace dsptune
