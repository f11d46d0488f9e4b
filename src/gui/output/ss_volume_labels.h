#pragma once
// Where the metre labels of the room diagram go: x labels under the room, centred on their lines;
// y labels inside the room along the left wall, above their lines (below the front wall). Walls are
// labelled first, then the centre lines, then the lines outward from the centre; a label that would
// touch one already placed is left out, so a small diagram of a large room stays readable.
#include <QFontMetricsF>
#include <QRectF>
#include <QString>
#include <vector>

#include "gui/output/ss_volume_mapping.h"

namespace dsptune {

struct GridLabel {
    QRectF rect;
    QString text;
};

std::vector<GridLabel> LayOutGridLabels(const RoomMapping& mapping, const std::vector<GridLine>& lines,
                                        const QFontMetricsF& metrics);

}  // namespace dsptune
