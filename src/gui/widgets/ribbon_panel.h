#pragma once
// One panel of a ribbon category: a captioned group whose small elements (labels, step sliders, check
// buttons, menu buttons, readouts) stack three to a column and whose large buttons take a column each.
// Every element carries its command id as the property "ctrlId" and reports itself with command(id).
// A foldable panel shows, when folded, one button with its icon and caption whose pop-up holds the
// elements; the ribbon folds it when its category lacks the width.
#include <QString>
#include <QWidget>

#include <utility>
#include <vector>
#include "gui/widgets/control_id.h"

class QAction;
class QCheckBox;
class QFrame;
class QHBoxLayout;
class QIcon;
class QMenu;
class QSlider;
class QToolButton;
class QVBoxLayout;

namespace dsptune {

class CRibbonPanel : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kRowsPerColumn = 3;

    explicit CRibbonPanel(const QString& caption, QWidget* parent = nullptr);

    QString caption() const { return caption_; }
    void setCaption(const QString& caption);

    // A flat button without image that shows a text (the value labels).
    QToolButton* addLabel(int id, const QString& text);
    // A horizontal step slider of the given width; command(id) on every change of its position.
    QSlider* addSlider(int id, int width, int minimum, int maximum);
    // command(id) when the user clicks it; the owner sets the check state.
    QCheckBox* addCheck(int id, const QString& text);
    // A small button that drops down a menu of items (id, text); each item reports command(its id).
    QToolButton* addMenuButton(int id, const QString& text, const QIcon& icon,
                               const std::vector<std::pair<int, QString>>& items);
    // A button with a 32 x 32 image above its text, in a column of its own.
    QToolButton* addLargeButton(int id, const QString& text, const QIcon& icon);
    // A small element made by the owner (a readout it keeps current), placed like the others.
    void addElement(QWidget* element);

    // Lets the panel fold into one button with this icon and the caption.
    void setFoldable(const QIcon& icon);
    bool isFoldable() const { return foldButton_ != nullptr; }
    bool isFolded() const { return folded_; }
    void setFolded(bool folded);
    // The width the panel takes with its elements in place, folded or not.
    int widthInPlace() const;
    // The button of a folded panel and the pop-up it opens (nullptr unless foldable).
    QToolButton* foldButton() const { return foldButton_; }
    QFrame* popup() const { return popup_; }

  signals:
    void command(int id);

  protected:
    void paintEvent(QPaintEvent* event) override;
    // An element's new text changes the panel's size: the category row lays the panels out again.
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void placeSmall(QWidget* element);
    void showPopup();
    void updateFoldedLook();

    QString caption_;
    QHBoxLayout* frame_;
    QWidget* body_;
    QHBoxLayout* columns_;
    QVBoxLayout* column_ = nullptr;
    int rowsUsed_ = kRowsPerColumn;
    QToolButton* foldButton_ = nullptr;
    QFrame* popup_ = nullptr;
    bool folded_ = false;
};

}  // namespace dsptune
