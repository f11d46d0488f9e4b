/*
 * Draws a two-line title plate whose width follows its texts. SetTexts stores the strings and asks
 * for both a new layout and a repaint; sizeHint and paintEvent take their fonts from the same two
 * helpers, so the measured width matches what is drawn.
 */
#include "gui/output/page_title.h"

#include <QPainter>
#include <algorithm>

#include "gui/output/output_page_style.h"
#include "gui/widgets/control_id.h"

namespace dsptune {
namespace {

constexpr int kNamePixels = 22;
constexpr int kSubjectPixels = 13;
constexpr int kPadding = 12;
constexpr int kAccentWidth = 5;
constexpr int kHeight = 58;
constexpr double kRadius = 6;

}  // namespace

CPageTitle::CPageTitle(QWidget* parent) : QWidget(parent) {
    TagControl(this, kControlId);
    // The fixed policy makes layouts use sizeHint exactly, which is why SetTexts must call
    // updateGeometry when the texts change.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void CPageTitle::SetTexts(const QString& name, const QString& subject) {
    name_ = name;
    subject_ = subject;
    updateGeometry();
    update();
}

QFont CPageTitle::NameFont() const {
    QFont f = font();
    f.setPixelSize(kNamePixels);
    f.setBold(true);
    return f;
}

QFont CPageTitle::SubjectFont() const {
    QFont f = font();
    f.setPixelSize(kSubjectPixels);
    return f;
}

QSize CPageTitle::sizeHint() const {
    const int text = std::max(QFontMetrics(NameFont()).horizontalAdvance(name_),
                              QFontMetrics(SubjectFont()).horizontalAdvance(subject_));
    // A text 150 pixels wide gives 5 + 24 + 150 = 179. Short or empty texts count as 96, so the
    // plate is at least 125 wide.
    return {kAccentWidth + 2 * kPadding + std::max(text, 96), kHeight};
}

void CPageTitle::paintEvent(QPaintEvent*) {
    using namespace output_page;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the 1-pixel outline on whole pixels and keeps it inside the
    // widget.
    const QRectF plate = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient shade(plate.topLeft(), plate.bottomLeft());
    shade.setColorAt(0, QColor(44, 50, 58));
    shade.setColorAt(1, kTitleBackground);
    p.setPen(QPen(QColor(70, 90, 110), 1));
    p.setBrush(shade);
    p.drawRoundedRect(plate, kRadius, kRadius);

    const QRectF accent(plate.left() + kPadding / 2.0, plate.top() + 9, kAccentWidth, plate.height() - 18);
    p.setPen(Qt::NoPen);
    p.setBrush(kTitleAccent);
    p.drawRoundedRect(accent, 2, 2);

    // The accent spans 6.5 to 11.5, so the text starts at 11 + 6 + 2 = 19. With 6 left free on the
    // right, a 179-wide plate has 154 for a text of 150.
    const int left = int(accent.right()) + kPadding / 2 + 2;
    const QRect text(left, 0, width() - left - kPadding / 2, height());
    const QFontMetrics nameMetrics(NameFont());
    const QFontMetrics subjectMetrics(SubjectFont());
    const int block = nameMetrics.height() + subjectMetrics.height();
    // Both lines are centred as one block: heights of 28 and 16 in a 58-pixel plate put the name
    // at 7 and the subject at 35.
    const int top = (height() - block) / 2;
    p.setFont(NameFont());
    p.setPen(kTitleText);
    p.drawText(QRect(text.left(), top, text.width(), nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
               name_);
    p.setFont(SubjectFont());
    p.setPen(kTitleAccent);
    p.drawText(QRect(text.left(), top + nameMetrics.height(), text.width(), subjectMetrics.height()),
               Qt::AlignLeft | Qt::AlignVCenter, subject_);
}

}  // namespace dsptune
