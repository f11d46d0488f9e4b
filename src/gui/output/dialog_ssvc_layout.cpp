// The speaker placement page's layout: the tab row, the diagram with the channel strip under it and
// the room column, every width taken from the captions of the current language.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <tuple>

#include "gui/output/dialog_ssvc.h"
#include "gui/output/dialog_ssvc_texts.h"
#include "gui/output/output_tab_bar.h"
#include "gui/output/ss_volume_panel.h"
#include "gui/widgets/bmp_slider.h"
#include "gui/widgets/up_down.h"

namespace dsptune {

using namespace placement_page;

namespace {

constexpr int kListener = CSSVolumePanel::kListener;

int TextWidth(const QWidget* control) {
    return control->fontMetrics().horizontalAdvance(control->property("text").toString());
}

int ButtonWidth(const QPushButton* button) {
    return std::max(64, TextWidth(button) + 24);
}

// Columns of the position rows inside a group: the row's caption, then x and y, each an edit with its
// arrows.
struct PositionColumns {
    int caption, captionWidth, x, y;

    static PositionColumns At(int groupX, int captionWidth) {
        const int x = groupX + kGroupInset + captionWidth + kGap;
        return {groupX + kGroupInset, captionWidth, x, x + kPositionEditWidth + kSpinWidth + kGap};
    }
    int End() const { return y + kPositionEditWidth + kSpinWidth; }
};

// The caption column fits every speaker's name and the Center button.
int CaptionWidth(const std::array<QLabel*, kSpeakerCount>& labels, const QPushButton* center) {
    int width = ButtonWidth(center);
    for (const QLabel* label : labels) width = std::max(width, TextWidth(label));
    return width;
}

void PlaceEdit(QLineEdit* edit, CUpDown* spin, int x, int y, int editWidth) {
    edit->setGeometry(x, y, editWidth, kRowHeight);
    spin->setGeometry(x + editWidth, y, kSpinWidth, kRowHeight);
}

}  // namespace

int CSSVCDlg::roomColumnWidth() const {
    const int positions = PositionColumns::At(0, CaptionWidth(speakerLabels_, center_)).End() + kGroupInset;
    const int sizeEdit = kGap / 2 + kSizeEditWidth + kSpinWidth;
    const int sizes =
        2 * kGroupInset + TextWidth(widthLabel_) + TextWidth(lengthLabel_) + 2 * sizeEdit + 3 * kGap;
    const int unitRow = 2 * kGroupInset + TextWidth(unitLabel_) + 2 * kGap + ButtonWidth(modify_);
    int titles = 0;
    for (const QGroupBox* group : {roomGroup_, listenerGroup_, speakerGroup_})
        titles = std::max(titles, group->fontMetrics().horizontalAdvance(group->title()) + 40);
    return std::max({positions, sizes, unitRow, titles});
}

// From the top: the room size, the listener, the speakers with Reset under their rows.
void CSSVCDlg::placeRoomControls(int x, int y, int width) {
    const int inner = x + kGroupInset;
    // Room size: width and length on one row, the unit and Modify under it.
    const int sizeRow = y + kGroupTop;
    int at = inner;
    for (auto [label, edit, spin] : {std::tuple{widthLabel_, widthEdit_, widthSpin_},
                                     std::tuple{lengthLabel_, lengthEdit_, lengthSpin_}}) {
        label->setGeometry(at, sizeRow, TextWidth(label) + 2, kRowHeight);
        at += TextWidth(label) + kGap / 2;
        PlaceEdit(edit, spin, at, sizeRow, kSizeEditWidth);
        at += kSizeEditWidth + kSpinWidth + 2 * kGap;
    }
    const int unitRow = sizeRow + kRowPitch + 2;
    unitLabel_->setGeometry(inner, unitRow, width - 2 * kGroupInset - ButtonWidth(modify_) - kGap,
                            kButtonHeight);
    modify_->setGeometry(x + width - kGroupInset - ButtonWidth(modify_), unitRow, ButtonWidth(modify_),
                         kButtonHeight);
    const int roomHeight = unitRow + kButtonHeight + kGroupInset - y;
    roomGroup_->setGeometry(x, y, width, roomHeight);

    const int captionWidth = CaptionWidth(speakerLabels_, center_);
    const PositionColumns columns = PositionColumns::At(x, captionWidth);
    const auto placeAxes = [&](int top, size_t first) {
        axisLabels_[first]->setGeometry(columns.x, top, kPositionEditWidth, 16);
        axisLabels_[first + 1]->setGeometry(columns.y, top, kPositionEditWidth, 16);
    };

    // The listener: Center in the caption column.
    const int listenerTop = y + roomHeight + kGap;
    placeAxes(listenerTop + kGroupTop - 2, 0);
    const int listenerRow = listenerTop + kGroupTop + 16;
    center_->setGeometry(columns.caption, listenerRow - 1, captionWidth, kButtonHeight);
    PlaceEdit(points_[kListener].x, points_[kListener].xSpin, columns.x, listenerRow, kPositionEditWidth);
    PlaceEdit(points_[kListener].y, points_[kListener].ySpin, columns.y, listenerRow, kPositionEditWidth);
    const int listenerHeight = listenerRow + kRowHeight + kGroupInset - listenerTop;
    listenerGroup_->setGeometry(x, listenerTop, width, listenerHeight);

    // The speakers, one row each, Reset at the bottom right.
    const int speakersTop = listenerTop + listenerHeight + kGap;
    placeAxes(speakersTop + kGroupTop - 2, 2);
    int row = speakersTop + kGroupTop + 16;
    for (int k = 0; k < kSpeakerCount; ++k, row += kRowPitch) {
        const PointControls& point = points_[size_t(1 + k)];
        speakerLabels_[size_t(k)]->setGeometry(columns.caption, row, captionWidth, kRowHeight);
        PlaceEdit(point.x, point.xSpin, columns.x, row, kPositionEditWidth);
        PlaceEdit(point.y, point.ySpin, columns.y, row, kPositionEditWidth);
    }
    reset_->setGeometry(x + width - kGroupInset - ButtonWidth(reset_), row + 2, ButtonWidth(reset_),
                        kButtonHeight);
    speakerGroup_->setGeometry(x, speakersTop, width, row + 2 + kButtonHeight + kGroupInset - speakersTop);
}

// The tab row on top; below it the diagram with the channel strip under it, and the room column on
// the right as wide as its captions need.
void CSSVCDlg::layoutPage() {
    tabs_->setGeometry(kMargin, kMargin, width() - 2 * kMargin, kTabHeight);
    const int top = kMargin + kTabHeight + kGap;
    const int columnWidth = roomColumnWidth();
    const int columnX = width() - kMargin - columnWidth;
    placeRoomControls(columnX, top, columnWidth);
    const int leftWidth = columnX - kGap - kMargin;
    strip_ = QRect(kMargin, height() - kMargin - kStripHeight, leftWidth, kStripHeight);
    diagram_->setGeometry(kMargin, top, leftWidth, strip_.top() - kGap - top);
    placeChannels(strip_);
}

// Eight columns, top to bottom: the channel and its role, the slider across the column, its value and
// Locate.
void CSSVCDlg::placeChannels(const QRect& strip) {
    const double column = strip.width() / double(kOutputChannelCount);
    for (int ch = 0; ch < kOutputChannelCount; ++ch) {
        const ChannelControls& channel = channels_[size_t(ch)];
        const int left = strip.left() + int(ch * column) + 6;
        const int width = int((ch + 1) * column) - int(ch * column) - 12;
        int y = strip.top() + 5;
        channel.name->setGeometry(left, y, width, 16);
        channel.role->setGeometry(left, y += 16, width, 16);
        channel.volume->setGeometry(left, y += 18, width, 22);
        channel.value->setGeometry(left, y += 22, width, 16);
        const int boxWidth = std::min(width, channel.locate->sizeHint().width());
        channel.locate->setGeometry(left + (width - boxWidth) / 2, y += 17, boxWidth, 20);
    }
}

}  // namespace dsptune
