// The speaker placement page's room: a point dragged on the diagram, typed into its edits or stepped
// with its arrows is moved in the session's room and sent with the distance-compensation levels it
// changes; the room size re-maps the diagram; Center and Reset; new device data refills everything.
#include <cmath>

#include "core/output/channel_settings.h"
#include "core/output/room.h"
#include "speaker_page_fixture.h"

namespace dsptune::testing {
namespace {

constexpr int kListener = CSSVolumePanel::kListener;
constexpr int kL = 1, kSub = 5, kSr = 8;  // diagram points of speakers 0, 4 and 7

// The x edit of a diagram point; its y edit is the next id.
int XEdit(int index) {
    return index == kListener ? CSSVCDlg::kListenerXEdit : CSSVCDlg::kSpeakerEditFirst + 2 * (index - 1);
}
int YEdit(int index) {
    return index == kListener ? CSSVCDlg::kListenerYEdit : XEdit(index) + 1;
}
int XSpin(int index) {
    return index == kListener ? CSSVCDlg::kListenerXSpin : CSSVCDlg::kSpeakerSpinFirst + 2 * (index - 1);
}

double Distance(QPointF a, QPointF b) {
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// Pressing a speaker applies it where it stands: the default room's L, 1.414 m from the listener,
// gets -1.243 dB at CH 2, the factory FL channel. Dragging sends the geometry with the new codes
// (-1.0 m is 8A, +0.5 m is 05) and the level of that speaker's channel only.
TEST_F(SpeakerPageTest, DraggingASpeakerWritesTheGeometryAndItsChannelsLevel) {
    const struct {
        const char* name;
        int index;
        QPointF to;  // the press point itself when null
        int module, channel;
        uint8_t xCode, yCode;
        const char *xText, *yText;
    } cases[] = {
        {"press on L", kL, {}, 6, 1, 0x8A, 0x0A, "-1.0m", "+1.0m"},
        {"L half a metre back", kL, {-1.0, 0.5}, 6, 1, 0x8A, 0x05, "-1.0m", "+0.5m"},
        {"SUB to the back right", kSub, {0.5, -1.5}, 10, 5, 0x05, 0x8F, "+0.5m", "-1.5m"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetRoom(session);  // each case in the default room with zero levels
        Open();
        const int k = c.index - 1;
        if (c.to.isNull()) {
            QTest::mouseClick(&Diagram(), Qt::LeftButton, {}, Diagram().PointPixel(c.index).toPoint());
        } else {
            Drag(c.index, c.to);
        }
        const QPointF at = Diagram().PointMetres(c.index);
        const QPointF expected = c.to.isNull() ? QPointF(-1, 1) : c.to;
        EXPECT_LT(Distance(at, expected), 0.01);

        const std::vector<std::string> sent = Sent();
        ASSERT_GE(sent.size(), 3u);
        EXPECT_EQ(std::vector<std::string>(sent.end() - 3, sent.end()), GeometryAndLevels({c.module}));
        const Bytes geometry = GeometrySent();
        EXPECT_EQ(geometry[size_t(4 + 2 * k)], c.xCode);
        EXPECT_EQ(geometry[size_t(5 + 2 * k)], c.yCode);
        const float level = RoomLevelOf(session, c.channel);
        EXPECT_NEAR(level, 3 - 3 * Distance(expected, {0, 0}), 0.03);
        EXPECT_EQ(WordsSent(uint8_t(c.module), 29), PairWords(level));
        for (int ch = 0; ch < kOutputChannelCount; ++ch)
            EXPECT_TRUE(ch == c.channel || RoomLevelOf(session, ch) == 0.0f) << "CH " << ch + 1;
        EXPECT_EQ(session.working.room.speakerX[size_t(k)], float(at.x()));
        EXPECT_EQ(Text(XEdit(c.index)), c.xText);
        EXPECT_EQ(Text(YEdit(c.index)), c.yText);
        EXPECT_EQ(SpinValue(XSpin(c.index)), std::lround(at.x() * 10));
    }
    EXPECT_NEAR(RoomLevel(DecodeRoomGeometry(kDefaultRoomGeometry.data()), 0), -1.243f, 0.0005f);
}

TEST_F(SpeakerPageTest, MovingTheListenerRewritesAllEightLevels) {
    Open();
    Drag(kListener, {1.0, 0.0}, true);
    EXPECT_EQ(Sent(), GeometryAndLevels(kSpeakerModules));
    EXPECT_NEAR(session.working.room.listenerX, 1.0, 0.01);
    // R at (+1, +1) is now a metre away: 0 dB at CH 1.
    EXPECT_NEAR(RoomLevelOf(session, 0), 0.0, 0.03);
    EXPECT_EQ(Text(CSSVCDlg::kListenerXEdit), "+1.0m");
}

// Enter in either edit of a point applies both, clamped into the 4 x 4 m room; text without a
// number reads as 0.
TEST_F(SpeakerPageTest, TypedPositionWithEnterMovesThePointClampedIntoTheRoom) {
    const struct {
        const char* name;
        int index;
        bool x;
        const char* typed;
        QPointF point;
        const char *xText, *yText;
        std::vector<int> modules;
    } cases[] = {
        {"L beyond the right wall", kL, true, "3", {2.0, 1.0}, "+2.0m", "+1.0m", {6}},
        {"SR forward", kSr, false, "+1.5m", {0.5, 1.5}, "+0.5m", "+1.5m", {11}},
        {"SUB y not a number", kSub, false, "abc", {0.0, 0.0}, "+0.0m", "+0.0m", {10}},
        {"listener behind the back wall",
         kListener,
         false,
         "-9",
         {0.0, -2.0},
         "+0.0m",
         "-2.0m",
         kSpeakerModules},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetRoom(session);
        Open();
        Type(c.x ? XEdit(c.index) : YEdit(c.index), QString::fromLatin1(c.typed));
        EXPECT_EQ(Sent(), GeometryAndLevels(c.modules));
        EXPECT_EQ(Diagram().PointMetres(c.index), c.point);
        EXPECT_EQ(Text(XEdit(c.index)), c.xText);
        EXPECT_EQ(Text(YEdit(c.index)), c.yText);
        EXPECT_EQ(SpinValue(XSpin(c.index)), std::lround(c.point.x() * 10));
        EXPECT_EQ(SpinValue(XSpin(c.index) + 1), std::lround(c.point.y() * 10));
    }
}

// An arrow steps a tenth of a metre, stays inside the room and hands the focus to its edit.
TEST_F(SpeakerPageTest, PositionArrowsStepATenthInsideTheRoom) {
    Open();
    Type(XEdit(kL), "1.9");
    usb.Clear();
    const int spin = XSpin(kL);
    for (const auto& [up, text] : {std::pair{true, "+2.0m"}, {true, "+2.0m"}, {false, "+1.9m"}}) {
        Step(spin, up);
        EXPECT_EQ(Text(XEdit(kL)), text);
    }
    EXPECT_TRUE(Control(XEdit(kL))->hasFocus());
    EXPECT_EQ(Sent().size(), 9u);  // three moves of L, each geometry, block and level pair
    EXPECT_FLOAT_EQ(session.working.room.speakerX[0], 1.9f);
    EXPECT_EQ(GeometrySent()[4], 0x13);
}

// A new size re-maps the diagram and the arrows' ranges but leaves the points where they are, even
// outside the walls, until a point is next applied.
TEST_F(SpeakerPageTest, NewRoomSizeRemapsAndClampsOnlyWhenAPointIsApplied) {
    Open();
    Type(XEdit(kL), "1.8");
    const struct {
        const char* name;
        int edit;
        const char* typed;  // typed then Modify clicked; null: the arrow steps up
        int spin;
        int width, length;
    } cases[] = {
        {"width 2 with Modify", CSSVCDlg::kWidthEdit, "2", 0, 2, 4},
        {"length arrow up", 0, nullptr, CSSVCDlg::kLengthSpin, 2, 5},
        {"length beyond 10", CSSVCDlg::kLengthEdit, "12", 0, 2, 10},
        {"length arrow stays at 10", 0, nullptr, CSSVCDlg::kLengthSpin, 2, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        usb.Clear();
        if (c.typed) {
            auto* edit = Control<QLineEdit>(c.edit);
            edit->selectAll();
            QTest::keyClicks(edit, QString::fromLatin1(c.typed));
            Click(CSSVCDlg::kModifyButton);
        } else {
            Step(c.spin, true);
        }
        EXPECT_EQ(Sent(), std::vector<std::string>{"eq 1390"});
        EXPECT_EQ(GeometrySent()[0], c.width);
        EXPECT_EQ(GeometrySent()[1], c.length);
        EXPECT_EQ(Text(CSSVCDlg::kWidthEdit), QString::asprintf("%dm", c.width));
        EXPECT_EQ(Text(CSSVCDlg::kLengthEdit), QString::asprintf("%dm", c.length));
        EXPECT_EQ(SpinValue(CSSVCDlg::kLengthSpin), c.length);
        EXPECT_EQ(Diagram().RoomWidth(), c.width);
        EXPECT_EQ(Diagram().RoomLength(), c.length);
        EXPECT_EQ(Control<CUpDown>(XSpin(kL))->Maximum(), c.width * 10 / 2);
        EXPECT_EQ(Control<CUpDown>(XSpin(kL) + 1)->Minimum(), -(c.length * 10 / 2));
        EXPECT_EQ(Text(XEdit(kL)), "+1.8m");
        EXPECT_FLOAT_EQ(session.working.room.speakerX[0], 1.8f);
    }
    Type(YEdit(kL), "1");
    EXPECT_EQ(Text(XEdit(kL)), "+1.0m");
    EXPECT_EQ(Diagram().PointMetres(kL), QPointF(1.0, 1.0));
}

// Reset: the eight channels' zero levels in channel order, then the factory geometry once.
TEST_F(SpeakerPageTest, ResetWritesZeroLevelsThenTheDefaultGeometry) {
    Open();
    Type(CSSVCDlg::kWidthEdit, "7");  // Enter in a size edit applies it as Modify does
    ASSERT_EQ(session.working.room.width, 7);
    Drag(kListener, {1.0, -1.0});
    Type(XEdit(kSr), "2");
    usb.Clear();

    Click(CSSVCDlg::kResetButton);
    std::vector<std::string> expected;
    for (int module = 5; module <= 12; ++module) expected = Join({expected, {"eq 1358", Dsp(module, 29)}});
    expected.push_back("eq 1390");
    EXPECT_EQ(Sent(), expected);
    const Bytes geometry = GeometrySent();
    EXPECT_TRUE(std::equal(geometry.begin(), geometry.end(), kDefaultRoomGeometry.begin()));
    for (uint8_t module = 5; module <= 12; ++module) EXPECT_EQ(WordsSent(module, 29), PairWords(0));
    EXPECT_EQ(Text(CSSVCDlg::kWidthEdit), "4m");
    EXPECT_EQ(Text(CSSVCDlg::kListenerXEdit), "+0.0m");
    EXPECT_EQ(Text(XEdit(kSr)), "+0.5m");
    EXPECT_EQ(Diagram().RoomWidth(), 4);
    EXPECT_EQ(Diagram().PointMetres(kListener), QPointF(0, 0));
    EXPECT_EQ(Diagram().PointMetres(kSr), QPointF(0.5, 0));
    EXPECT_EQ(Control<CUpDown>(XSpin(kSr))->Maximum(), 20);
}

// Center: the geometry after x and again after y, then the eight levels.
TEST_F(SpeakerPageTest, CenterBringsTheListenerBackInTwoSteps) {
    Open();
    Type(CSSVCDlg::kListenerXEdit, "1.5");
    Type(CSSVCDlg::kListenerYEdit, "-1");
    usb.Clear();
    Click(CSSVCDlg::kCenterButton);
    EXPECT_EQ(Sent(), Join({{"eq 1390"}, GeometryAndLevels(kSpeakerModules)}));
    EXPECT_EQ(session.working.room.listenerX, 0.0f);
    EXPECT_EQ(session.working.room.listenerY, 0.0f);
    EXPECT_EQ(Text(CSSVCDlg::kListenerXEdit), "+0.0m");
    EXPECT_EQ(Text(CSSVCDlg::kListenerYEdit), "+0.0m");
    EXPECT_EQ(SpinValue(CSSVCDlg::kListenerXSpin), 0);
    EXPECT_EQ(Diagram().PointMetres(kListener), QPointF(0, 0));
    EXPECT_NEAR(RoomLevelOf(session, 1), 3 - 3 * std::sqrt(2.0), 1e-5);
}

// After a read or a mode load the view refreshes the page from the session.
TEST_F(SpeakerPageTest, RefreshFillsTheRoomFromTheSession) {
    Open();
    RoomGeometry& room = session.working.room;
    room.width = 6;
    room.length = 3;
    room.listenerX = -0.5f;
    room.speakerX[4] = 2.5f;
    room.speakerY[4] = -1.5f;
    page->refresh();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Text(CSSVCDlg::kWidthEdit), "6m");
    EXPECT_EQ(Text(CSSVCDlg::kLengthEdit), "3m");
    EXPECT_EQ(SpinValue(CSSVCDlg::kWidthSpin), 6);
    EXPECT_EQ(Text(CSSVCDlg::kListenerXEdit), "-0.5m");
    EXPECT_EQ(Text(XEdit(kSub)), "+2.5m");
    EXPECT_EQ(Text(YEdit(kSub)), "-1.5m");
    EXPECT_EQ(SpinValue(XSpin(kSub)), 25);
    EXPECT_EQ(Control<CUpDown>(XSpin(kSub))->Maximum(), 30);
    EXPECT_EQ(Control<CUpDown>(XSpin(kSub) + 1)->Maximum(), 15);
    EXPECT_EQ(Diagram().RoomWidth(), 6);
    EXPECT_EQ(Diagram().PointMetres(kSub), QPointF(2.5, -1.5));
}

}  // namespace
}  // namespace dsptune::testing
