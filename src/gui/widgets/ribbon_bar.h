#pragma once
// Our ribbon: the application button with its menu, a row of category tabs with command buttons to
// their right, and the panels of the active category. Every element reports command(id). The ribbon
// offers no context menu, never minimises, and hands mouse wheel turns to its owner (wheelTurned)
// instead of scrolling tabs or sliders. The first category is built at once; the others are built
// when first shown or when one of their panels or elements is asked for.
#include <QHash>
#include <QIcon>
#include <QPointer>
#include <QWidget>
#include <functional>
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

    // Runs step now when the category is built, otherwise with its other steps, in order, when it is
    // built. A step adds the category's panels and their elements.
    void buildWhenShown(int category, std::function<void()> step);
    bool isBuilt(int category) const;
    // Runs the category's waiting steps, then emits categoryBuilt.
    void build(int category);

    CRibbonPanel* addPanel(int category, const QString& caption);
    // The panels of the category, building it first.
    CRibbonPanel* panel(int category, int index);
    int panelCount(int category);

    QToolButton* addTabButton(int id, const QString& text, const QIcon& icon = {});
    // A tab button that reports id when clicked and offers the items on its arrow.
    QToolButton* addTabMenuButton(int id, const QString& text,
                                  const std::vector<std::pair<int, QString>>& items);
    // Alt+key presses the button (the application button's key tip is "f").
    void setKeyTip(QToolButton* button, QChar key);

    // The element, tab button or menu button carrying ctrlId id, or nullptr; an id not found among the
    // built categories builds the others.
    QWidget* element(int id);
    template <class T>
    T* elementAs(int id) {
        return qobject_cast<T*>(element(id));
    }
    // The same among what is built, building nothing.
    QWidget* builtElement(int id) const;
    // A drop-down item carrying ctrlId id, or nullptr (building the categories like element).
    QAction* action(int id);
    QAction* builtAction(int id) const;

  signals:
    void command(int id);
    void categoryChanged(int index);
    // The category's panels were built after the ribbon was (on its first showing or look-up).
    void categoryBuilt(int index);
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
        bool built;
        std::vector<std::function<void()>> waitingSteps;
    };
    void buildAll();
    // The elements and drop-down items by ctrlId (the first one in child order), made again after any
    // child or ctrlId came or went.
    void indexElements() const;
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
    mutable QHash<int, QPointer<QWidget>> elements_;
    mutable QHash<int, QPointer<QAction>> actions_;
    mutable bool indexStale_ = true;
};

}  // namespace dsptune
