/*
 * Colours windows and page buttons through their palettes, changing one role and leaving the
 * others as they were.
 */
#include "gui/plugs/plug_style.h"

#include <QAbstractButton>
#include <QPalette>
#include <QWidget>

namespace dsptune {
namespace {

void SetBackground(QWidget* window, const QColor& colour) {
    // Without this a child widget does not paint its own Window colour.
    window->setAutoFillBackground(true);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, colour);
    window->setPalette(palette);
}

}  // namespace

void SetPlugWindowBackground(QWidget* window) {
    SetBackground(window, QColor(240, 240, 240));
}

void SetSmallWindowBackground(QWidget* window) {
    SetBackground(window, QColor(240, 250, 255));
}

void MarkPageButton(QAbstractButton* button, bool shown) {
    QPalette palette = button->palette();
    // Black is set explicitly, so a button loses its blue when another page is shown.
    palette.setColor(QPalette::ButtonText, shown ? QColor(0, 0, 255) : QColor(0, 0, 0));
    button->setPalette(palette);
}

}  // namespace dsptune
