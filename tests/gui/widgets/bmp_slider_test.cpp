// The bitmap slider reports every position change of a drag with moved() (3025) and its end once with
// released() (3027).
#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <vector>

#include "gui/widgets/bmp_slider.h"

namespace dsptune {
namespace {

enum SliderSignal { kMoved, kReleased };

struct Recorded {
    std::vector<SliderSignal> messages;
    std::vector<int> positions;  // the slider's position at each signal
};

void Record(CXBmpSlider& slider, Recorded& out) {
    QObject::connect(&slider, &CXBmpSlider::moved, [&](int position) {
        EXPECT_EQ(position, slider.Pos());
        out.messages.push_back(kMoved);
        out.positions.push_back(position);
    });
    QObject::connect(&slider, &CXBmpSlider::released, [&] {
        out.messages.push_back(kReleased);
        out.positions.push_back(slider.Pos());
    });
}

TEST(BmpSliderTest, DragReportsEveryMoveAndOneReleaseTowardsTheMaximumEnd) {
    // A vertical slider has its maximum at the top, a horizontal one at the right.
    struct Case {
        Qt::Orientation orientation;
        QSize size;
        QPoint towardsMaximum;  // per step
    };
    for (const Case& c :
         {Case{Qt::Vertical, {30, 200}, {0, -30}}, Case{Qt::Horizontal, {200, 30}, {30, 0}}}) {
        CXBmpSlider slider(1209, c.orientation);
        slider.resize(c.size);
        slider.SetRange(-150, 150);
        slider.SetPos(0);
        slider.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&slider));
        Recorded got;
        Record(slider, got);

        QPoint at = slider.rect().center();
        QTest::mousePress(&slider, Qt::LeftButton, {}, at);
        for (int step = 0; step < 6; ++step) {
            at += c.towardsMaximum;
            QTest::mouseMove(&slider, at);
        }
        ASSERT_FALSE(got.messages.empty());
        for (SliderSignal message : got.messages) EXPECT_EQ(message, kMoved);
        EXPECT_GE(got.messages.size(), 3u);
        EXPECT_TRUE(std::is_sorted(got.positions.begin(), got.positions.end()));
        EXPECT_EQ(slider.Pos(), 150);

        const size_t moves = got.messages.size();
        QTest::mouseRelease(&slider, Qt::LeftButton, {}, at);
        ASSERT_EQ(got.messages.size(), moves + 1);
        EXPECT_EQ(got.messages.back(), kReleased);
    }
}

TEST(BmpSliderTest, KeysStepInsideTheRangeAndProgrammaticMovesStaySilent) {
    CXBmpSlider slider(1211, Qt::Vertical);
    slider.resize(30, 200);
    slider.SetRange(10, 200);
    Recorded got;
    Record(slider, got);

    slider.SetPos(500);
    EXPECT_EQ(slider.Pos(), 200);
    EXPECT_TRUE(got.messages.empty());

    QTest::keyClick(&slider, Qt::Key_Up);  // already at the maximum: nothing to report
    EXPECT_TRUE(got.messages.empty());
    QTest::keyClick(&slider, Qt::Key_Down);
    EXPECT_EQ(slider.Pos(), 199);
    QTest::keyClick(&slider, Qt::Key_Home);
    EXPECT_EQ(slider.Pos(), 10);
    const std::vector<SliderSignal> expected{kMoved, kReleased, kMoved, kReleased};
    EXPECT_EQ(got.messages, expected);

    slider.SetPos(150);
    slider.SetRange(10, 50);  // shrinking the range pulls the position in
    EXPECT_EQ(slider.Pos(), 50);
}

}  // namespace
}  // namespace dsptune
