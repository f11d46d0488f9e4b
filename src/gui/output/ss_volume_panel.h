#pragma once
// CSSVolumePanel: the room diagram of the speaker placement page. It draws the room with a metre grid,
// the listener and the eight speakers, and lets the user drag any of the nine points inside the room.
// It holds only its own copy of the room and the points, which the page sets; every press and drag
// step is reported to the page (its signals), which applies the point. It never talks to the device.
#include <QPointF>
#include <QRectF>
#include <QWidget>
#include <array>
#include <vector>

#include "core/dsp/room_model.h"
#include "gui/output/ss_volume_labels.h"
#include "gui/output/ss_volume_mapping.h"

class QPainter;

namespace dsptune {

inline constexpr int kRoomDiagramCtrlId = 1237;

class CSSVolumePanel : public QWidget {
    Q_OBJECT

  public:
    // Point 0 is the listener, points 1..8 the speakers k = 0..7.
    static constexpr int kListener = 0;
    static constexpr int kPointCount = 1 + kSpeakerCount;
    // A press within this many pixels of a point, horizontally and vertically, grabs it.
    static constexpr int kGrabDistance = 16;

    explicit CSSVolumePanel(QWidget* parent = nullptr);

    // The room size and all nine points.
    void SetRoom(const RoomGeometry& room);
    // Rescales the diagram to a new size (clamped to 1..10 m); the points keep their metres, even
    // outside the new walls.
    void SetRoomSize(int width, int length);
    void SetPoint(int index, QPointF metres);
    // 0 Chinese, 1 English (anything else reads as Chinese).
    void SetLanguage(int language);

    int RoomWidth() const { return width_; }
    int RoomLength() const { return length_; }
    int Language() const { return language_; }
    QPointF PointMetres(int index) const { return points_[size_t(index)]; }
    QPointF PointPixel(int index) const;
    RoomMapping Mapping() const { return {size(), width_, length_}; }
    // The point under the pointer while no button is down, the dragged point while dragging; or -1.
    int HoveredPoint() const { return hovered_; }
    int DraggedPoint() const { return dragged_; }
    // The metre labels drawn, and where.
    std::vector<GridLabel> GridLabels() const;
    // The text under speaker k and where it is drawn.
    QString SpeakerText(int speaker) const;
    QRectF SpeakerTextRect(int speaker) const;

    QSize sizeHint() const override { return {700, 500}; }

  signals:
    // Message 2258: the left button went down on a point, which starts its drag.
    void pointPressed(int index, QPointF metres);
    // Message 2259: a dragged point moved to the pointer, clamped to the room.
    void pointDragged(int index, QPointF metres);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    // The first point within the grab distance, the listener before the speakers; or -1.
    int HitTest(QPointF pixel) const;
    void SetHovered(int index);

    void PaintPoint(QPainter& painter, int index) const;

    int width_ = 4;
    int length_ = 4;
    std::array<QPointF, kPointCount> points_{};
    int language_ = 0;
    int hovered_ = -1;
    int dragged_ = -1;
};

}  // namespace dsptune
