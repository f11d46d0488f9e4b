/*
 * Lays out a captioned group of controls in columns and moves the group between the panel and a
 * pop-up. The elements are children of body_, so folding moves that one widget while element
 * pointers, ids and connections stay valid. The adding methods fill columns_ from left to right
 * and share column_ and rowsUsed_, so the order of calls is the order on screen. setFolded does
 * nothing until setFoldable has made the button and pop-up. When an element changes size, layout
 * requests travel from body_ to whichever layout holds it, and from the panel to its row.
 */
#include "gui/widgets/ribbon_panel.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/widgets/command_menu.h"
#include "gui/widgets/ribbon_style.h"

namespace dsptune {
namespace {

constexpr int kCaptionPadding = 16, kFoldedMargin = 3;

// A tool button without the room for two spaces that a tool button keeps beside its text: the value
// labels and the fold button, in a ribbon full at the smallest window width.
class CSnugToolButton : public QToolButton {
  public:
    using QToolButton::QToolButton;
    QSize sizeHint() const override {
        const QSize hint = QToolButton::sizeHint();
        return {hint.width() - 2 * fontMetrics().horizontalAdvance(QLatin1Char(' ')), hint.height()};
    }
};

// The fold button's text: the caption a word to a line, then the pop-up arrow.
QString FoldButtonText(const QString& caption) {
    // replace works in place, hence the copy. "Input level" becomes three lines: "Input", "level"
    // and the arrow.
    return QString(caption).replace(QLatin1Char(' '), QLatin1Char('\n')) + QStringLiteral("\n▾");
}

}  // namespace

CRibbonPanel::CRibbonPanel(const QString& caption, QWidget* parent)
    : QWidget(parent),
      caption_(caption),
      frame_(new QHBoxLayout(this)),
      body_(new QWidget(this)),
      columns_(new QHBoxLayout(body_)) {
    // The bottom margin keeps the elements off the painted caption. Of the fixed height of 92, the
    // margins of 3 and 20 leave 69, enough for three rows of 22 with two gaps of 1, which is 68.
    frame_->setContentsMargins(1, 3, 1, ribbon_style::kCaptionHeight + 2);
    frame_->setSpacing(0);
    frame_->addWidget(body_);
    columns_->setContentsMargins(0, 0, 0, 0);
    columns_->setSpacing(1);
    body_->installEventFilter(this);
    setFixedHeight(ribbon_style::kPanelAreaHeight - 4);
}

void CRibbonPanel::setCaption(const QString& caption) {
    caption_ = caption;
    updateFoldedLook();
}

int CRibbonPanel::widthInPlace() const {
    const QMargins margins = frame_->contentsMargins();
    // The side margins are 1 in both states and body_ is measured wherever it currently sits, so
    // folding does not change the answer.
    return std::max(fontMetrics().horizontalAdvance(caption_) + kCaptionPadding,
                    body_->sizeHint().width() + margins.left() + margins.right());
}

// Call this once, while the panel is in place: every call makes a new button and pop-up. Both
// belong to the panel and are destroyed with it.
void CRibbonPanel::setFoldable(const QIcon& icon) {
    foldButton_ = new CSnugToolButton(this);
    foldButton_->setIcon(icon);
    foldButton_->setIconSize(QSize(16, 16));
    foldButton_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    foldButton_->setAutoRaise(true);
    foldButton_->setFixedHeight(height() - 2 * kFoldedMargin);
    foldButton_->hide();
    connect(foldButton_, &QToolButton::clicked, this, &CRibbonPanel::showPopup);
    frame_->addWidget(foldButton_);

    popup_ = new QFrame(this, Qt::Popup);
    popup_->setObjectName(QStringLiteral("ribbonPopup"));
    // The selector names the frame's object name, so the background and border do not spread to
    // the elements inside.
    popup_->setStyleSheet(QStringLiteral("QFrame#ribbonPopup { background: %1; border: 1px solid %2; }")
                              .arg(ribbon_style::kPanelTop.name(), ribbon_style::kPanelBorder.name()));
    auto* popupLayout = new QHBoxLayout(popup_);
    popupLayout->setContentsMargins(4, 4, 4, 4);
    updateFoldedLook();
}

void CRibbonPanel::setFolded(bool folded) {
    if (!isFoldable() || folded == folded_) return;
    folded_ = folded;
    if (folded) {
        frame_->removeWidget(body_);
        popup_->layout()->addWidget(body_);
    } else {
        // The pop-up closes before it loses its contents, so it never stands open and empty.
        popup_->hide();
        popup_->layout()->removeWidget(body_);
        body_->setParent(this);
        // Index 0 puts the elements back in front of the fold button, which stays in frame_
        // throughout.
        frame_->insertWidget(0, body_);
    }
    // Changing a widget's parent hides it, so it must be shown again; inside the closed pop-up it
    // appears only once that opens.
    body_->show();
    foldButton_->setVisible(folded);
    updateFoldedLook();
}

void CRibbonPanel::updateFoldedLook() {
    if (foldButton_) foldButton_->setText(FoldButtonText(caption_));
    const int bottom = folded_ ? kFoldedMargin : ribbon_style::kCaptionHeight + 2;
    frame_->setContentsMargins(1, folded_ ? kFoldedMargin : 3, 1, bottom);
    // A folded panel shows its caption on the button; in place it needs the caption strip's width.
    setMinimumWidth(folded_ ? 0 : fontMetrics().horizontalAdvance(caption_) + kCaptionPadding);
    updateGeometry();
    update();
}

void CRibbonPanel::showPopup() {
    // The elements may have changed size while the pop-up was closed, so it is measured anew
    // before it is placed under the button.
    popup_->adjustSize();
    popup_->move(foldButton_->mapToGlobal(QPoint(0, foldButton_->height())));
    popup_->show();
}

void CRibbonPanel::placeSmall(QWidget* element) {
    // rowsUsed_ starts out full, so the first small element opens a column and column_ is never
    // used while null. Of four small elements in a row, three fill one column and the fourth opens
    // the next, leaving rowsUsed_ at 1.
    if (rowsUsed_ == kRowsPerColumn) {
        column_ = new QVBoxLayout;
        column_->setSpacing(1);
        column_->setContentsMargins(0, 0, 0, 0);
        columns_->addLayout(column_);
        rowsUsed_ = 0;
    }
    element->setFixedHeight(22);
    column_->addWidget(element, 0, Qt::AlignLeft | Qt::AlignVCenter);
    ++rowsUsed_;
}

QToolButton* CRibbonPanel::addLabel(int id, const QString& text) {
    auto* label = new CSnugToolButton(body_);
    TagControl(label, id);
    label->setProperty("ribbonRole", "label");
    label->setText(text);
    label->setToolButtonStyle(Qt::ToolButtonTextOnly);
    label->setAutoRaise(true);
    connect(label, &QToolButton::clicked, this, [this, id] { emit command(id); });
    placeSmall(label);
    return label;
}

QSlider* CRibbonPanel::addSlider(int id, int width, int minimum, int maximum) {
    auto* slider = new QSlider(Qt::Horizontal, body_);
    TagControl(slider, id);
    // The range is set before the connection below: a minimum above 0 moves the value, which would
    // otherwise be reported as a command. Later calls of setValue that change the value are
    // reported.
    slider->setRange(minimum, maximum);
    slider->setSingleStep(1);
    slider->setPageStep(1);
    slider->setFixedWidth(width);
    slider->setFocusPolicy(Qt::TabFocus);  // reached by Tab; a click leaves the focus where it was
    connect(slider, &QSlider::valueChanged, this, [this, id] { emit command(id); });
    placeSmall(slider);
    return slider;
}

QCheckBox* CRibbonPanel::addCheck(int id, const QString& text) {
    auto* check = new QCheckBox(text, body_);
    TagControl(check, id);
    check->setFocusPolicy(Qt::TabFocus);
    // clicked, unlike toggled, is not sent by setChecked, so the owner can set the state from
    // within its command handling without starting a loop.
    connect(check, &QCheckBox::clicked, this, [this, id] { emit command(id); });
    placeSmall(check);
    return check;
}

QToolButton* CRibbonPanel::addMenuButton(int id, const QString& text, const QIcon& icon,
                                         const std::vector<std::pair<int, QString>>& items) {
    auto* button = new QToolButton(body_);
    TagControl(button, id);
    button->setText(text);
    button->setIcon(icon);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setAutoRaise(true);
    // Only the chosen item's id is reported; the button's own id serves for looking it up.
    AttachCommandMenu(button, items, [this](int itemId) { emit command(itemId); });
    placeSmall(button);
    return button;
}

QToolButton* CRibbonPanel::addLargeButton(int id, const QString& text, const QIcon& icon) {
    auto* button = new QToolButton(body_);
    TagControl(button, id);
    button->setText(text);
    button->setIcon(icon);
    button->setIconSize(QSize(32, 32));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setMinimumWidth(56);
    button->setFixedHeight(height() - ribbon_style::kCaptionHeight - 8);
    connect(button, &QToolButton::clicked, this, [this, id] { emit command(id); });
    columns_->addWidget(button);
    // Marks the column as full, so a small element added next starts a new column to the right of
    // this button.
    rowsUsed_ = kRowsPerColumn;
    return button;
}

void CRibbonPanel::addElement(QWidget* element) {
    // body_ takes ownership. No id or signal is attached here, so the element must bring its own.
    element->setParent(body_);
    placeSmall(element);
}

bool CRibbonPanel::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::LayoutRequest) updateGeometry();
    return handled;
}

// The elements' new size reaches the panel, or the pop-up holding them.
bool CRibbonPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == body_ && event->type() == QEvent::LayoutRequest) body_->updateGeometry();
    return QWidget::eventFilter(watched, event);
}

void CRibbonPanel::paintEvent(QPaintEvent*) {
    using namespace ribbon_style;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the 1-pixel outline on whole pixels, which keeps it sharp under
    // antialiasing.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient fill(0, 0, 0, height());
    fill.setColorAt(0, kPanelTop);
    fill.setColorAt(1, kPanelBottom);
    p.setPen(QPen(kPanelBorder, 1));
    p.setBrush(fill);
    p.drawRoundedRect(box, 3, 3);
    if (folded_) return;
    const QRectF strip(box.left() + 1, box.bottom() - kCaptionHeight, box.width() - 2, kCaptionHeight - 1);
    p.setPen(Qt::NoPen);
    p.setBrush(kCaptionStrip);
    p.drawRoundedRect(strip, 2, 2);
    p.setPen(kText);
    p.drawText(strip, Qt::AlignCenter, caption_);
}

}  // namespace dsptune
