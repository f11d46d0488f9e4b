#pragma once
// Our ribbon: the application button with its menu, a row of category tabs with command buttons to
// their right, and the panels of the active category. Every element reports command(id). The ribbon
// offers no context menu, never minimises, and hands mouse wheel turns to its owner (wheelTurned)
// instead of scrolling tabs or sliders.
#include <QIcon>
#include <QWidget>
#include <vector>

class QAction;
class QButtonGroup;
class QHBoxLayout;
class QStackedWidget;
class QToolButton;

namespace dsptune {

class CRibbonAppMenu;
class CRibbonPanel;

class CRibbonBar : public QWidget {
    Q_OBJECT
  public:
    explicit CRibbonBar(QWidget* parent = nullptr);

    CRibbonAppMenu* applicationMenu() const { return appMenu_; }
    QToolButton* applicationButton() const { return appButton_; }

    int addCategory(const QString& name);
    int categoryCount() const { return int(categories_.size()); }
    QString categoryName(int index) const;
    void setCategoryName(int index, const QString& name);
    int activeCategory() const { return active_; }
    // Activates the category and emits categoryChanged when it changes.
    void setActiveCategory(int index);

    CRibbonPanel* addPanel(int category, const QString& caption);
    CRibbonPanel* panel(int category, int index) const;
    int panelCount(int category) const;

    QToolButton* addTabButton(int id, const QString& text, const QIcon& icon = {});
    // A tab button that reports id when clicked and offers the items on its arrow.
    QToolButton* addTabMenuButton(int id, const QString& text,
                                  const std::vector<std::pair<int, QString>>& items);
    // Alt+key presses the button (the application button's key tip is "f").
    void setKeyTip(QToolButton* button, QChar key);

    // The element, tab button or menu button carrying ctrlId id, or nullptr.
    QWidget* element(int id) const;
    template <class T>
    T* elementAs(int id) const {
        return qobject_cast<T*>(element(id));
    }
    // A drop-down item carrying ctrlId id, or nullptr.
    QAction* action(int id) const;

  signals:
    void command(int id);
    void categoryChanged(int index);
    // A wheel turn anywhere over the ribbon, at this global position.
    void wheelTurned(const QPoint& globalPosition, int delta);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    struct Category {
        QToolButton* tab;
        QWidget* page;
        QHBoxLayout* panels;
        std::vector<CRibbonPanel*> panelList;
    };
    void watch(QObject* object);
    // Folds the foldable panels of the category whose page this is when the others leave them no
    // room, and unfolds them when they fit.
    void fitPanels(QObject* page);

    QToolButton* appButton_;
    CRibbonAppMenu* appMenu_;
    QHBoxLayout* tabRow_;
    QHBoxLayout* tabButtons_;
    QButtonGroup* tabGroup_;
    QStackedWidget* pages_;
    std::vector<Category> categories_;
    int active_ = -1;
};

}  // namespace dsptune
