#pragma once
// The look the output pages share (output channel page, record page): background, the style sheet
// of their groups, buttons and boxes, and the spacing of their layout.
#include <QColor>
#include <QString>

namespace dsptune::output_page {

inline const QColor kBackground(240, 250, 255);
inline const QColor kTitleBackground(20, 20, 20);
inline const QColor kTitleAccent(0, 200, 255);
inline const QColor kTitleText(235, 245, 255);

inline constexpr int kMargin = 8;
inline constexpr int kGap = 6;
inline constexpr int kTabHeight = 28;
inline constexpr int kBandListWidth = 272;

inline QString StyleSheet() {
    return QStringLiteral(
        "QGroupBox { border: 1px solid #b8cfe0; border-radius: 4px; margin-top: 8px; padding-top: 6px; }"
        "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; color: #1d4f7a; }"
        "QPushButton { border: 1px solid #8fb3d0; border-radius: 3px; padding: 4px 10px;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #dcebf7); }"
        "QPushButton:hover { border-color: #3d8fd1; }"
        "QPushButton:checked { color: white; border-color: #1b5f9a;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2b7fc4, stop:1 #4a9be0); }"
        "QLabel:disabled, QCheckBox:disabled, QRadioButton:disabled { color: #9aa7b2; }");
}

}  // namespace dsptune::output_page
