#include "gui/widgets/ribbon_panel.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include "gui/widgets/ribbon_style.h"

namespace dsptune {

CRibbonPanel::CRibbonPanel(const QString& caption, QWidget* parent)
    : QWidget(parent), caption_(caption), columns_(new QHBoxLayout(this)) {
    columns_->setContentsMargins(1, 3, 1, ribbon_style::kCaptionHeight + 2);
    columns_->setSpacing(1);
    setFixedHeight(ribbon_style::kPanelAreaHeight - 4);
}

void CRibbonPanel::setCaption(const QString& caption) {
    caption_ = caption;
    const int needed = fontMetrics().horizontalAdvance(caption_) + 16;
    setMinimumWidth(needed);
    update();
}

void CRibbonPanel::placeSmall(QWidget* element) {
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
    auto* label = new QToolButton(this);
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
    auto* slider = new QSlider(Qt::Horizontal, this);
    TagControl(slider, id);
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
    auto* check = new QCheckBox(text, this);
    TagControl(check, id);
    check->setFocusPolicy(Qt::TabFocus);
    connect(check, &QCheckBox::clicked, this, [this, id] { emit command(id); });
    placeSmall(check);
    return check;
}

QToolButton* CRibbonPanel::addMenuButton(int id, const QString& text, const QIcon& icon,
                                         const std::vector<std::pair<int, QString>>& items) {
    auto* button = new QToolButton(this);
    TagControl(button, id);
    button->setText(text);
    button->setIcon(icon);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setAutoRaise(true);
    auto* menu = new QMenu(button);
    for (const auto& [itemId, itemText] : items) {
        QAction* action = menu->addAction(itemText);
        TagControl(action, itemId);
        connect(action, &QAction::triggered, this, [this, itemId = itemId] { emit command(itemId); });
    }
    button->setMenu(menu);
    placeSmall(button);
    return button;
}

QToolButton* CRibbonPanel::addLargeButton(int id, const QString& text, const QIcon& icon) {
    auto* button = new QToolButton(this);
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
    rowsUsed_ = kRowsPerColumn;
    return button;
}

bool CRibbonPanel::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::LayoutRequest) updateGeometry();
    return handled;
}

void CRibbonPanel::paintEvent(QPaintEvent*) {
    using namespace ribbon_style;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient fill(0, 0, 0, height());
    fill.setColorAt(0, kPanelTop);
    fill.setColorAt(1, kPanelBottom);
    p.setPen(QPen(kPanelBorder, 1));
    p.setBrush(fill);
    p.drawRoundedRect(box, 3, 3);
    const QRectF strip(box.left() + 1, box.bottom() - kCaptionHeight, box.width() - 2, kCaptionHeight - 1);
    p.setPen(Qt::NoPen);
    p.setBrush(kCaptionStrip);
    p.drawRoundedRect(strip, 2, 2);
    p.setPen(kText);
    p.drawText(strip, Qt::AlignCenter, caption_);
}

}  // namespace dsptune
