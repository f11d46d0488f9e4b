#pragma once
// Room metres to diagram pixels and back, and the metre grid of the room diagram. The room fills the
// client area less a 30-pixel margin on every side; metres count from the room's centre, y toward the
// front (the top of the diagram).
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <vector>

namespace dsptune {

class RoomMapping {
  public:
    static constexpr int kMargin = 30;

    // A room of width x length whole metres (at least 1) in a client area of that size.
    RoomMapping(QSize client, int width, int length);

    // The walls in client pixels.
    const QRectF& Room() const { return room_; }
    QPointF ToPixel(QPointF metres) const;
    // The pixel is first clamped to the walls, so the metres always lie in the room.
    QPointF ToMetres(QPointF pixel) const;

  private:
    QRectF room_;
    int width_;
    int length_;
};

// One line of the metre grid: vertical lines stand at an x, horizontal ones at a y.
struct GridLine {
    bool vertical = true;
    double metres = 0;
    bool wall = false;  // the outermost lines
    QString label;      // "0", "+1m", "-2m"; walls "+1.5m" when the half-size is not whole
};

// Lines every metre from the centre to the walls, vertical ones first, each set from - to +.
std::vector<GridLine> RoomGridLines(int width, int length);

}  // namespace dsptune
