#pragma once
// One panel of a ribbon category: a captioned group whose small elements (labels, step sliders, check
// buttons, menu buttons) stack three to a column and whose large buttons take a column each. Every
// element carries its command id as the property "ctrlId" and reports itself with command(id).
#include <QString>
#include <QWidget>

#include <utility>
#include <vector>
#include "gui/widgets/control_id.h"

class QAction;
class QCheckBox;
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

  signals:
    void command(int id);

  protected:
    void paintEvent(QPaintEvent* event) override;
    // An element's new text changes the panel's size: the category row lays the panels out again.
    bool event(QEvent* event) override;

  private:
    void placeSmall(QWidget* element);

    QString caption_;
    QHBoxLayout* columns_;
    QVBoxLayout* column_ = nullptr;
    int rowsUsed_ = kRowsPerColumn;
};

}  // namespace dsptune
