#pragma once
// The look the plug windows share: the plug control window on RGB (240, 240, 240), the small windows
// and the wait dialog on RGB (240, 250, 255), page buttons with blue text for the shown page.
class QAbstractButton;
class QWidget;

namespace dsptune {

void SetPlugWindowBackground(QWidget* window);
void SetSmallWindowBackground(QWidget* window);
// Blue text for the shown page's button, black for the others.
void MarkPageButton(QAbstractButton* button, bool shown);

}  // namespace dsptune
