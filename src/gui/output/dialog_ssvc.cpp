/*
 * Assembles the speaker placement page and paints the frame behind its channel strip. The
 * constructor creates the controls, then captions, places and fills them. Painting relies on
 * strip_, which layoutPage sets on every resize and language change.
 */
#include "gui/output/dialog_ssvc.h"

#include <QPainter>
#include <QResizeEvent>
#include <cmath>

#include "gui/output/dialog_ssvc_texts.h"
#include "gui/output/output_tab_bar.h"
#include "gui/output/ss_volume_panel.h"

namespace dsptune {

using namespace placement_page;

CSSVCDlg::CSSVCDlg(Session& session, QWidget* parent)
    : CEditorPage(session, parent), tabs_(new COutputTabBar(this)), diagram_(new CSSVolumePanel(this)) {
    setProperty("dialogId", kDialogId);
    setStyleSheet(QStringLiteral(
        "QGroupBox { border: 1px solid #b8cfe0; border-radius: 4px; margin-top: 8px; }"
        "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; color: #1d4f7a; }"
        "QPushButton { border: 1px solid #8fb3d0; border-radius: 3px; padding: 3px 8px;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #dcebf7); }"
        "QPushButton:hover { border-color: #3d8fd1; }"
        "QPushButton:checked { color: white; border-color: #1b5f9a;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2b7fc4, stop:1 #4a9be0); }"));
    ForwardTabClicks(*tabs_, *this);
    connect(diagram_, &CSSVolumePanel::pointPressed, this, &CSSVCDlg::onDiagramPoint);
    connect(diagram_, &CSSVolumePanel::pointDragged, this, &CSSVCDlg::onDiagramPoint);
    // The three create calls must precede retranslate and refresh, which use the control pointers
    // without a null check.
    createRoomControls();
    createPointControls();
    createChannelControls();
    retranslate();
    refresh();
}

// Unlike retranslate, this sets no layout; it reselects the location tab and reloads the values.
void CSSVCDlg::refresh() {
    tabs_->setCurrent(COutputTabBar::kLocation);
    refreshChannels();
    refreshRoom();
}

// Code captions first, then the language table over them; the layout follows the new widths.
void CSSVCDlg::retranslate() {
    retranslateRoom();
    retranslateChannels();
    diagram_->SetLanguage(LanguageIndex());
    apply_language_table(this, kDialogId);
    layoutPage();
}

void CSSVCDlg::resizeEvent(QResizeEvent* event) {
    CEditorPage::resizeEvent(event);
    layoutPage();
}

void CSSVCDlg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(0xb8, 0xcf, 0xe0));
    painter.setBrush(QColor(250, 253, 255));
    // The half-pixel inset keeps the one-pixel outline inside strip_: a strip 400 wide starting at
    // 10 is stroked along 10.5 and 409.5.
    painter.drawRoundedRect(QRectF(strip_).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    // A rule between neighbouring channels.
    const double column = strip_.width() / double(kOutputChannelCount);
    painter.setPen(QColor(0xdc, 0xe8, 0xf2));
    // Starts at 1 because the frame already closes the first channel's left side.
    for (int ch = 1; ch < kOutputChannelCount; ++ch) {
        // Rounding down and adding a half centres the line on one pixel column. With the strip at
        // 10 and 405 wide, eight channels are 50.625 apart, so the first rule is at 60.5;
        // placeChannels truncates the same way, which keeps rules and controls aligned.
        const double x = std::floor(strip_.left() + ch * column) + 0.5;
        painter.drawLine(QPointF(x, strip_.top() + 8), QPointF(x, strip_.bottom() - 8));
    }
}

}  // namespace dsptune
