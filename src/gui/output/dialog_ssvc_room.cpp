// The speaker placement page's room column: the room size, the listener's and the speakers' position
// edits with their arrows, Center and Reset, and the diagram's presses and drags. Every move goes to
// the session's room geometry and out to the processor at once.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/output/room.h"
#include "core/state/session.h"
#include "gui/output/dialog_ssvc.h"
#include "gui/output/dialog_ssvc_texts.h"
#include "gui/output/ss_volume_panel.h"
#include "gui/widgets/control_id.h"
#include "gui/widgets/up_down.h"

namespace dsptune {

using namespace placement_page;

namespace {

constexpr int kListener = CSSVolumePanel::kListener;

// The number the text begins with, read as the C library reads it: leading blanks and a plus sign
// are skipped and the first other character ends it; text without a number reads as 0.
template <typename Number>
Number LeadingNumber(const QString& text) {
    const QByteArray latin = text.trimmed().toLatin1();
    const char* first = latin.constData();
    const char* last = first + latin.size();
    if (first != last && *first == '+') ++first;
    Number value{};
    std::from_chars(first, last, value);
    return value;
}

QString SizeText(int metres) {
    return QString::asprintf("%dm", metres);
}

// Adding +0.0 turns a negative zero into zero, which prints without its minus sign.
QString PositionText(double metres) {
    return QString::asprintf("%+-.1fm", metres + 0.0);
}

int Tenths(double metres) {
    return int(std::lround(metres * 10));
}

QLineEdit* NumberEdit(QWidget* page, int ctrlId) {
    auto* edit = TagControl(new QLineEdit(page), ctrlId);
    edit->setAlignment(Qt::AlignCenter);
    return edit;
}

QLabel* AxisLabel(QWidget* page, const char* text) {
    auto* label = new QLabel(QString::fromLatin1(text), page);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: #5b7080;"));
    return label;
}

}  // namespace

void CSSVCDlg::createRoomControls() {
    roomGroup_ = TagControl(new QGroupBox(this), kRoomSizeGroup);
    widthLabel_ = TagControl(new QLabel(this), kWidthLabel);
    lengthLabel_ = TagControl(new QLabel(this), kLengthLabel);
    unitLabel_ = TagControl(new QLabel(this), kUnitLabel);
    unitLabel_->setStyleSheet(QStringLiteral("color: #5b7080;"));
    widthEdit_ = NumberEdit(this, kWidthEdit);
    lengthEdit_ = NumberEdit(this, kLengthEdit);
    widthSpin_ = new CUpDown(kWidthSpin, this);
    lengthSpin_ = new CUpDown(kLengthSpin, this);
    modify_ = TagControl(new QPushButton(this), kModifyButton);
    for (auto [edit, spin] : {std::pair{widthEdit_, widthSpin_}, std::pair{lengthEdit_, lengthSpin_}}) {
        spin->SetRange(kRoomSizeMin, kRoomSizeMax);
        connect(spin, &CUpDown::stepped, this, [this, edit](int metres) {
            edit->setText(SizeText(metres));
            applyRoomSize(false);
        });
        connect(edit, &QLineEdit::returnPressed, this, [this] { applyRoomSize(true); });
    }
    connect(modify_, &QPushButton::clicked, this, [this] { applyRoomSize(true); });

    listenerGroup_ = TagControl(new QGroupBox(this), kListenerGroup);
    center_ = TagControl(new QPushButton(this), kCenterButton);
    connect(center_, &QPushButton::clicked, this, &CSSVCDlg::centerListener);
    speakerGroup_ = TagControl(new QGroupBox(this), kSpeakerGroup);
    reset_ = TagControl(new QPushButton(this), kResetButton);
    connect(reset_, &QPushButton::clicked, this, &CSSVCDlg::resetRoom);
    for (int k = 0; k < kSpeakerCount; ++k)
        speakerLabels_[size_t(k)] = TagControl(new QLabel(this), kSpeakerLabels[size_t(k)]);
    axisLabels_ = {AxisLabel(this, "X"), AxisLabel(this, "Y"), AxisLabel(this, "X"), AxisLabel(this, "Y")};
}

// Edits and arrows of the listener (1230, 1049 with 1244, 1245) and of speaker k (1050 + 2k and
// 1051 + 2k with 1246 + 2k and 1247 + 2k).
void CSSVCDlg::createPointControls() {
    for (int index = 0; index < kPointCount; ++index) {
        const bool listener = index == kListener;
        const int edit = kSpeakerEditFirst + 2 * (index - 1), spin = kSpeakerSpinFirst + 2 * (index - 1);
        PointControls& point = points_[size_t(index)];
        point.x = NumberEdit(this, listener ? kListenerXEdit : edit);
        point.y = NumberEdit(this, listener ? kListenerYEdit : edit + 1);
        point.xSpin = new CUpDown(listener ? kListenerXSpin : spin, this);
        point.ySpin = new CUpDown(listener ? kListenerXSpin + 1 : spin + 1, this);
        for (QLineEdit* e : {point.x, point.y})
            connect(e, &QLineEdit::returnPressed, this, [this, index] { applyPoint(index, true); });
        connect(point.xSpin, &CUpDown::stepped, this, [this, index](int v) { stepPoint(index, true, v); });
        connect(point.ySpin, &CUpDown::stepped, this, [this, index](int v) { stepPoint(index, false, v); });
    }
}

void CSSVCDlg::retranslateRoom() {
    roomGroup_->setTitle(Tr(kRoomSizeText));
    widthLabel_->setText(Tr(kWidthText));
    lengthLabel_->setText(Tr(kLengthText));
    unitLabel_->setText(Tr(kUnitText));
    modify_->setText(Tr(kModifyText));
    listenerGroup_->setTitle(Tr(kListenerText));
    center_->setText(Tr(kCenterText));
    speakerGroup_->setTitle(Tr(kSpeakersText));
    reset_->setText(Tr(kResetText));
    for (int k = 0; k < kSpeakerCount; ++k)
        speakerLabels_[size_t(k)]->setText(Tr(kSpeakerLabelTexts[size_t(k)]));
}

void CSSVCDlg::applyRoomSize(bool setSpins) {
    const int width = std::clamp(LeadingNumber<int>(widthEdit_->text()), kRoomSizeMin, kRoomSizeMax);
    const int length = std::clamp(LeadingNumber<int>(lengthEdit_->text()), kRoomSizeMin, kRoomSizeMax);
    widthEdit_->setText(SizeText(width));
    lengthEdit_->setText(SizeText(length));
    if (setSpins) {
        widthSpin_->SetValue(width);
        lengthSpin_->SetValue(length);
    }
    diagram_->SetRoomSize(width, length);
    ResizeRoom(session(), width, length);
    setPositionRanges();
}

void CSSVCDlg::applyPoint(int index, bool setSpins) {
    const PointControls& point = points_[size_t(index)];
    float x = LeadingNumber<float>(point.x->text()), y = LeadingNumber<float>(point.y->text());
    ClampIntoRoom(session().working.room, x, y);
    showPoint(index, {x, y}, setSpins);
    diagram_->SetPoint(index, {x, y});
    movePoint(index, {x, y});
}

// The arrow has already clamped its value; the edit takes it and the point follows.
void CSSVCDlg::stepPoint(int index, bool x, int value) {
    const PointControls& point = points_[size_t(index)];
    QLineEdit* edit = x ? point.x : point.y;
    edit->setText(PositionText(value / 10.0));
    edit->setFocus();
    applyPoint(index, false);
}

void CSSVCDlg::showPoint(int index, QPointF metres, bool withSpins) {
    const PointControls& point = points_[size_t(index)];
    point.x->setText(PositionText(metres.x()));
    point.y->setText(PositionText(metres.y()));
    if (!withSpins) return;
    point.xSpin->SetValue(Tenths(metres.x()));
    point.ySpin->SetValue(Tenths(metres.y()));
}

void CSSVCDlg::movePoint(int index, QPointF metres) {
    if (index == kListener)
        MoveListener(session(), float(metres.x()), float(metres.y()));
    else
        MoveSpeaker(session(), index - 1, float(metres.x()), float(metres.y()));
}

// A press or a drag step on the diagram: the point as it stands there.
void CSSVCDlg::onDiagramPoint(int index, QPointF metres) {
    showPoint(index, metres, true);
    movePoint(index, metres);
}

void CSSVCDlg::centerListener() {
    CenterListener(session());
    showPoint(kListener, {}, true);
    diagram_->SetPoint(kListener, {});
}

void CSSVCDlg::resetRoom() {
    ResetRoom(session());
    refreshRoom();
}

// Tenths of a metre to either side of the centre, the half-size rounded down.
void CSSVCDlg::setPositionRanges() {
    const RoomGeometry& room = session().working.room;
    const int x = room.width * 10 / 2, y = room.length * 10 / 2;
    for (const PointControls& point : points_) {
        point.xSpin->SetRange(-x, x);
        point.ySpin->SetRange(-y, y);
    }
}

void CSSVCDlg::refreshRoom() {
    const RoomGeometry& room = session().working.room;
    widthEdit_->setText(SizeText(room.width));
    lengthEdit_->setText(SizeText(room.length));
    widthSpin_->SetValue(room.width);
    lengthSpin_->SetValue(room.length);
    setPositionRanges();
    showPoint(kListener, {room.listenerX, room.listenerY}, true);
    for (int k = 0; k < kSpeakerCount; ++k)
        showPoint(1 + k, {room.speakerX[size_t(k)], room.speakerY[size_t(k)]}, true);
    diagram_->SetRoom(room);
}

}  // namespace dsptune
