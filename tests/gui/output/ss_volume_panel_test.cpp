// The room diagram: the nine points follow the mouse inside the room and are reported on press and at
// every drag step; a new room size re-maps the diagram; the grid and the speaker texts of both
// languages are painted where the widget laid them out.
#include <gtest/gtest.h>

#include <QImage>
#include <QtTest/QTest>
#include <optional>
#include <vector>

#include "core/dsp/room_model.h"
#include "gui/output/ss_volume_panel.h"

namespace dsptune::testing {
namespace {

// Sends synthetic mouse events to a real, shown diagram and compares what it emits, lays out and
// paints with figures worked out by hand. The fixture appends both signals to one list in the
// order they arrive, so the number, order and positions of the reports are checked together. Cases
// that would inherit state from the one before put the default room back or clear that list first.
// The paint tests read the pixels of a grabbed image at the places the mapping predicts.
enum PanelSignal { kPressed, kDragged };

// The defaulted comparison uses QPointF's own ==, which tolerates rounding, so a position computed
// from pixels can be compared with a decimal figure.
struct Note {
    PanelSignal signal;
    int index;
    QPointF metres;
    bool operator==(const Note&) const = default;
};

// A shown 700 x 500 diagram of the default room: the room is 640 x 440 px from (30, 30), so one metre
// is 160 px across and 110 px deep, and the centre is at (350, 250).
class RoomDiagramTest : public ::testing::Test {
  protected:
    // The panel must be exposed before a test sends mouse events to it; a failed wait is fatal
    // here, and gtest then skips the test body.
    void SetUp() override {
        panel.resize(700, 500);
        panel.SetRoom(DecodeRoomGeometry(kDefaultRoomGeometry.data()));
        QObject::connect(&panel, &CSSVolumePanel::pointPressed, [this](int index, QPointF metres) {
            notes.push_back({kPressed, index, metres});
        });
        QObject::connect(&panel, &CSSVolumePanel::pointDragged, [this](int index, QPointF metres) {
            notes.push_back({kDragged, index, metres});
        });
        panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    }

    QPoint Pixel(int index) const { return panel.PointPixel(index).toPoint(); }

    // grab() paints the widget during the call, so a change made just before is in the image
    // without waiting for a repaint.
    QImage Render() { return panel.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    CSSVolumePanel panel;
    std::vector<Note> notes;
};

// Point indices are one more than the speaker indices of the text test: SUB is speaker 4 and point
// 5.
constexpr int kL = 1, kCen = 2, kSub = 5, kSr = 8;

struct DragCase {
    const char* name;
    int index;
    QPoint to;
    QPointF metres;
};

TEST_F(RoomDiagramTest, DraggedPointFollowsThePointerInMetresClampedToTheRoom) {
    // (270, 195) gives (270 - 350) / 160 = -0.5 across and (250 - 195) / 110 = 0.5 in depth, which
    // grows upwards. (350, 490) would be -2.18 m and is held at the wall, -2.
    const DragCase cases[] = {
        {"L half a metre right and back", kL, {270, 195}, {-0.5, 0.5}},
        {"listener to the front left", CSSVolumePanel::kListener, {190, 140}, {-1, 1}},
        {"SUB through the back wall", kSub, {350, 490}, {0, -2}},
        {"SR past the front right corner", kSr, {695, 3}, {2, 2}},
        {"CEN off the left of the diagram", kCen, {-50, 140}, {-2, 1}},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the points back: the listener of the second case ends exactly on L and would
        // otherwise stay there for the later cases.
        panel.SetRoom(DecodeRoomGeometry(kDefaultRoomGeometry.data()));
        const QPoint from = Pixel(c.index);
        const QPointF start = panel.PointMetres(c.index);
        notes.clear();

        QTest::mousePress(&panel, Qt::LeftButton, {}, from);
        EXPECT_EQ(panel.DraggedPoint(), c.index);
        // The halfway stop makes the drag two steps, so one report per step can be told from a
        // single report at the end.
        QTest::mouseMove(&panel, (from + c.to) / 2);
        QTest::mouseMove(&panel, c.to);
        QTest::mouseRelease(&panel, Qt::LeftButton, {}, c.to);
        QTest::mouseMove(&panel, c.to + QPoint(40, 40));  // after the release the point stays

        EXPECT_EQ(panel.PointMetres(c.index), c.metres);
        EXPECT_EQ(panel.DraggedPoint(), -1);
        ASSERT_EQ(notes.size(), 3u) << "one press, one report per drag step, nothing on release";
        EXPECT_EQ(notes[0], (Note{kPressed, c.index, start}));
        EXPECT_EQ(notes[1].signal, kDragged);
        EXPECT_EQ(notes[1].index, c.index);
        EXPECT_EQ(notes[2], (Note{kDragged, c.index, c.metres}));
    }
}

struct PressCase {
    const char* name;
    QPoint offset;  // from L's picture centre
    Qt::MouseButton button;
    int hovered;
    int grabbed;
};

TEST_F(RoomDiagramTest, PressWithinSixteenPixelsGrabsThePointTheListenerFirst) {
    // The grab area is a square: (16, -16) is about 22.6 px from the centre and still counts,
    // while 17 px along one axis does not.
    const PressCase cases[] = {
        {"corner of the grab square", {16, -16}, Qt::LeftButton, kL, kL},
        {"one pixel right of it", {17, 0}, Qt::LeftButton, -1, -1},
        {"one pixel below it", {0, 17}, Qt::LeftButton, -1, -1},
        {"right button", {0, 0}, Qt::RightButton, kL, -1},
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.name);
        notes.clear();
        const QPoint at = Pixel(kL) + c.offset;
        QTest::mouseMove(&panel, at);
        EXPECT_EQ(panel.HoveredPoint(), c.hovered);
        QTest::mousePress(&panel, c.button, {}, at);
        QTest::mouseRelease(&panel, c.button, {}, at);
        // A grab is reported with L's own position, (-1, 1), even when the press was 16 px off its
        // centre, so pressing alone does not move the point.
        const std::vector<Note> expected =
            c.grabbed < 0 ? std::vector<Note>{} : std::vector<Note>{{kPressed, c.grabbed, {-1, 1}}};
        EXPECT_EQ(notes, expected);
    }

    // Cleared before SetPoint, so the single expected note also requires that moving a point from
    // code reports nothing.
    notes.clear();
    panel.SetPoint(kSub, {0, 0});  // under the listener
    QTest::mousePress(&panel, Qt::LeftButton, {}, {350, 250});
    QTest::mouseRelease(&panel, Qt::LeftButton, {}, {350, 250});
    EXPECT_EQ(notes, (std::vector<Note>{{kPressed, CSSVolumePanel::kListener, {0, 0}}}));
}

struct SizeCase {
    int width, length;
    QPointF lPixel, srPixel;  // L at (-1, +1), SR at (+1.8, 0) m
    QPointF listenerDragged;  // the listener dragged 80 px right and 55 px up
};

// A drag must use the scale of the new room. At 2 x 8 m a metre is 320 px across and 55 px deep,
// so L is at (350 - 320, 250 - 55) = (30, 195), and a drag by 80 and 55 px is worth 0.25 and 1 m.
TEST_F(RoomDiagramTest, NewRoomSizeRemapsThePointsWithoutMovingThem) {
    const SizeCase cases[] = {
        {4, 4, {190, 140}, {638, 250}, {0.5, 0.5}},
        {2, 8, {30, 195}, {926, 250}, {0.25, 1}},
        {10, 10, {286, 206}, {465.2, 250}, {1.25, 1.25}},
        {3, 5, {30 + 640 / 6.0, 162}, {30 + 640 * 3.3 / 3, 250}, {0.375, 0.625}},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.length << " m");
        panel.SetRoom(DecodeRoomGeometry(kDefaultRoomGeometry.data()));
        // 1.8 m is inside the 4 m room but beyond the walls of the 2 m and 3 m rooms. Dragging
        // clamps a point, a new size does not: at 2 m SR maps to 350 + 1.8 * 320 = 926, off the
        // widget.
        panel.SetPoint(kSr, {1.8, 0});
        panel.SetRoomSize(c.width, c.length);
        EXPECT_EQ(panel.PointPixel(kL), c.lPixel);
        EXPECT_EQ(panel.PointPixel(kSr), c.srPixel);
        EXPECT_EQ(panel.PointMetres(kSr), QPointF(1.8, 0)) << "kept outside a narrower room";

        notes.clear();
        QTest::mousePress(&panel, Qt::LeftButton, {}, {350, 250});
        QTest::mouseMove(&panel, {430, 195});
        QTest::mouseRelease(&panel, Qt::LeftButton, {}, {430, 195});
        EXPECT_EQ(notes.back(), (Note{kDragged, CSSVolumePanel::kListener, c.listenerDragged}));
    }
}

struct GridCase {
    int width, length;
    QStringList xLabels, yLabels;
};

// A wall adds a line of its own when the half size is not a whole number of metres: 3 m gives
// walls at 1.5 beside the lines at 1. With 4 m the wall falls on the 2 m line, which appears once.
TEST(RoomGridTest, LinesEveryMetreFromTheCentreWithWallsAtTheHalfSizes) {
    const GridCase cases[] = {
        {4, 1, {"-2m", "-1m", "0", "+1m", "+2m"}, {"-0.5m", "0", "+0.5m"}},
        {3, 2, {"-1.5m", "-1m", "0", "+1m", "+1.5m"}, {"-1m", "0", "+1m"}},
        {10,
         7,
         {"-5m", "-4m", "-3m", "-2m", "-1m", "0", "+1m", "+2m", "+3m", "+4m", "+5m"},
         {"-3.5m", "-3m", "-2m", "-1m", "0", "+1m", "+2m", "+3m", "+3.5m"}},
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.length << " m");
        QStringList labels[2];
        for (const GridLine& line : RoomGridLines(c.width, c.length)) {
            QStringList& axis = labels[line.vertical ? 0 : 1];
            // Halves of whole metres are exact in a double, so == is enough to recognise a wall.
            const double half = (line.vertical ? c.width : c.length) / 2.0;
            EXPECT_EQ(line.wall, std::abs(line.metres) == half) << line.label.toStdString();
            axis << line.label;
        }
        EXPECT_EQ(labels[0], c.xLabels);
        EXPECT_EQ(labels[1], c.yLabels);
    }
}

struct LabelCase {
    QSize client;
    int width, length;
    std::optional<QStringList> missing;  // the labels left out, where the fonts cannot matter
};

TEST_F(RoomDiagramTest, MetreLabelsNeverTouchAndTheWallsAlwaysKeepTheirs) {
    // At 9 m deep a metre is 440 / 9 = 48.9 px, so +4 m lies 24 px from the wall at +4.5. Its text
    // alone identifies it, because the 3 m width ends at 1.5.
    const LabelCase cases[] = {
        {{700, 500}, 4, 4, QStringList{}},
        {{700, 500}, 3, 9, QStringList{"+4m"}},  // 24 px under the front wall and its label
        {{360, 300}, 10, 10, std::nullopt},
    };
    for (const LabelCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.length << " m in " << c.client.width());
        panel.resize(c.client);
        panel.SetRoomSize(c.width, c.length);
        const std::vector<GridLabel> labels = panel.GridLabels();
        QStringList shown, missing;
        for (const GridLabel& label : labels) shown << label.text;
        for (const GridLine& line : RoomGridLines(c.width, c.length)) {
            if (!shown.contains(line.label)) missing << line.label;
            EXPECT_TRUE(!line.wall || shown.contains(line.label)) << line.label.toStdString();
        }
        // Without an expected list the fallback is missing itself and this check passes; that room
        // is tested by its wall labels and by the overlap checks below.
        EXPECT_EQ(missing, c.missing.value_or(missing));
        for (size_t i = 0; i < labels.size(); ++i) {
            EXPECT_TRUE(QRectF(panel.rect()).contains(labels[i].rect)) << labels[i].text.toStdString();
            for (size_t j = i + 1; j < labels.size(); ++j)
                EXPECT_FALSE(labels[i].rect.intersects(labels[j].rect))
                    << labels[i].text.toStdString() << " and " << labels[j].text.toStdString();
        }
    }
}

// The match is exact in all three channels, so a line blurred over two columns by antialiasing
// does not pass.
bool IsGrey(QRgb pixel, int level) {
    return qRed(pixel) == level && qGreen(pixel) == level && qBlue(pixel) == level;
}

struct LineCase {
    int width, length;
    std::vector<int> walls, lines;  // pixel columns of the vertical walls and inner lines
};

// Rows 32..100 lie inside the room above every picture and every horizontal line of these rooms.
TEST_F(RoomDiagramTest, WallsAndMetreLinesArePaintedSharpWhereTheRoomMapsThem) {
    // The walls cover columns 29 and 30 on the left and 669 and 670 on the right; each room checks
    // three of these. An inner line takes the column its position falls in: in the 3 m room -1 m
    // is at 350 - 213.3 = 136.7, hence 136.
    const LineCase cases[] = {
        {4, 4, {30, 669, 670}, {190, 350, 510}},
        {3, 4, {29, 30, 670}, {136, 350, 563}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.length << " m");
        panel.SetRoomSize(c.width, c.length);
        const QImage image = Render();
        for (int x : c.walls)
            for (int y = 32; y <= 100; ++y) ASSERT_TRUE(IsGrey(image.pixel(x, y), 128)) << x << ", " << y;
        for (int x : c.lines) {
            int on = 0, beside = 0;
            for (int y = 32; y <= 100; ++y) {
                on += IsGrey(image.pixel(x, y), 64);
                beside += IsGrey(image.pixel(x - 1, y), 64) + IsGrey(image.pixel(x + 1, y), 64);
            }
            EXPECT_GT(on, 20) << "dotted line at " << x;
            EXPECT_EQ(beside, 0) << "one pixel wide at " << x;
        }
    }
}

// Pixels dark enough to be text on the light label background.
int DarkPixels(const QImage& image, const QRectF& area) {
    int count = 0;
    // Grown to whole pixels and cut to the image, as pixel() is valid only inside it; an area
    // wholly outside counts 0.
    const QRect r = area.toAlignedRect() & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) count += qGray(image.pixel(x, y)) < 120;
    return count;
}

TEST_F(RoomDiagramTest, EachLanguagePaintsItsSpeakerTextsUnderThePictures) {
    const char* chinese[] = {"前置左(L)", "中置(CEN)",     "前置右(R)",    "后环绕左(SBL)",
                             "超低(SUB)", "后环绕右(SBR)", "侧环绕左(SL)", "侧环绕右(SR)"};
    const char* english[] = {"L", "CEN", "R", "SBL", "SUB", "SBR", "SL", "SR"};
    std::vector<QRectF> chineseRects;
    // Chinese has to come first: its text rectangles are kept, and the English pass compares its
    // narrower ones with them.
    for (int language : {0, 1}) {
        SCOPED_TRACE(language == 0 ? "Chinese" : "English");
        panel.SetLanguage(language);
        const QImage image = Render();
        for (int k = 0; k < kSpeakerCount; ++k) {
            EXPECT_EQ(panel.SpeakerText(k), QString::fromUtf8(language == 0 ? chinese[k] : english[k]));
            const QRectF text = panel.SpeakerTextRect(k);
            EXPECT_GT(text.top(), panel.PointPixel(1 + k).y() + 10) << "below the picture";
            EXPECT_NEAR(text.center().x(), panel.PointPixel(1 + k).x(), 0.5);
            EXPECT_GT(DarkPixels(image, text), language == 0 ? 60 : 10) << k;
            if (language == 0)
                chineseRects.push_back(text);
            else
                EXPECT_LT(text.width(), chineseRects[size_t(k)].width());
        }
    }
}

}  // namespace
}  // namespace dsptune::testing
