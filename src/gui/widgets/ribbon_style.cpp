/*
 * Supplies the one style sheet that gives the ribbon's buttons, tabs, check boxes, labels and
 * sliders their look, choosing between kinds of tool button by the ribbonRole property.
 */
#include "gui/widgets/ribbon_style.h"

namespace dsptune::ribbon_style {

QString StyleSheet() {
    // Several colours repeat constants of ribbon_style.h as text, such as #15428b for kText and
    // #8db2e3 for kPanelBorder, so change both together. Order matters too: the checked tab rule
    // follows the hover rules of equal weight, so the active tab keeps its look under the pointer.
    // popupMode "1" is MenuButtonPopup, whose 14px padding makes room for the 12px arrow part. Set
    // ribbonRole before a widget is first styled, as a later change does not restyle it by itself.
    return QStringLiteral(R"(
QToolButton { color: #15428b; border: 1px solid transparent; border-radius: 3px; padding: 1px 2px; }
QToolButton:hover { border-color: #ffcf57; background: qlineargradient(x1:0,y1:0,x2:0,y2:1,
    stop:0 #fffadf, stop:1 #ffe38f); }
QToolButton:pressed, QToolButton:checked:hover { border-color: #c28a30; background: qlineargradient(
    x1:0,y1:0,x2:0,y2:1, stop:0 #ffd08c, stop:1 #ffb14c); }
QToolButton[ribbonRole="label"] { text-align: left; padding: 1px 0; }
QToolButton[ribbonRole="label"]:hover, QToolButton[ribbonRole="label"]:pressed { background: transparent;
    border-color: transparent; }
QToolButton:disabled { color: #9aa7b8; }
QToolButton::menu-indicator { subcontrol-position: right center; }
QToolButton[popupMode="1"] { padding-right: 14px; }
QToolButton::menu-button { border: none; width: 12px; }
QToolButton[ribbonRole="tab"] { padding: 2px 14px; border-top-left-radius: 4px;
    border-top-right-radius: 4px; border-bottom-left-radius: 0; border-bottom-right-radius: 0; }
QToolButton[ribbonRole="tab"]:hover { background: #e6f0fc; border-color: #a9c6ec; }
QToolButton[ribbonRole="tab"]:checked { background: #f5f9ff; border: 1px solid #8db2e3; border-bottom: none;
    font-weight: bold; }
QToolButton[ribbonRole="application"] { border: none; padding: 0; background: transparent; }
QCheckBox { color: #15428b; spacing: 4px; }
QLabel { color: #15428b; padding: 0 2px; }
QSlider::groove:horizontal { height: 4px; background: #9ebfe6; border: 1px solid #6f97cc; border-radius: 2px; }
QSlider::sub-page:horizontal { background: qlineargradient(x1:0,y1:0,x2:1,y2:0, stop:0 #5e95dc, stop:1 #2f6bc0);
    border: 1px solid #2f5f9e; border-radius: 2px; }
QSlider::handle:horizontal { width: 9px; margin: -6px 0; border: 1px solid #5a7fb3; border-radius: 2px;
    background: qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 #ffffff, stop:1 #c9dcf5); }
QSlider::handle:horizontal:hover { border-color: #d9a43a; background: qlineargradient(x1:0,y1:0,x2:0,y2:1,
    stop:0 #fffbe8, stop:1 #ffd77a); }
)");
}

}  // namespace dsptune::ribbon_style
