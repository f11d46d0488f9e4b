#pragma once
// The ribbon's colours (a light blue theme) and its style sheet.
#include <QColor>
#include <QString>

namespace dsptune::ribbon_style {

inline const QColor kText(21, 66, 139);
inline const QColor kFrameTop(219, 233, 250);
inline const QColor kFrameBottom(196, 218, 245);
inline const QColor kPanelTop(245, 249, 255);
inline const QColor kPanelBottom(214, 230, 250);
inline const QColor kPanelBorder(141, 178, 227);
inline const QColor kCaptionStrip(193, 216, 243);
inline constexpr int kCaptionHeight = 18;
inline constexpr int kPanelAreaHeight = 96;

// Style sheet for the ribbon's own widgets (tabs, buttons, sliders, checks).
QString StyleSheet();

}  // namespace dsptune::ribbon_style
