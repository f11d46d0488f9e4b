/*
 * Lays widgets in a row in two passes, first summing their size hints, then placing them left to
 * right with the surplus or shortfall divided among the stretching ones.
 */
#include "gui/output/group_row.h"

#include <QWidget>
#include <algorithm>
#include <vector>

#include "gui/output/output_page_style.h"

namespace dsptune {

int PlaceGroupRow(std::span<const RowGroup> groups, int left, int top, int width) {
    int height = 0, hinted = 0, stretching = 0, slack = 0;
    for (const RowGroup& g : groups) {
        height = std::max(height, g.widget->sizeHint().height());
        hinted += g.widget->sizeHint().width();
        if (!g.stretches) continue;
        ++stretching;
        slack += g.widget->sizeHint().width() - g.widget->minimumSizeHint().width();
    }
    const int spare = width - hinted - output_page::kGap * int(groups.size() - 1);
    int x = left;
    for (const RowGroup& g : groups) {
        int w = g.widget->sizeHint().width();
        if (g.stretches && spare >= 0) {
            w += spare / stretching;
        } else if (g.stretches && slack > 0) {  // each gives up its share of the shortfall
            const int own = w - g.widget->minimumSizeHint().width();
            // Shares follow what each group can give: for a shortfall of 30 and slacks of 40 and
            // 20 they are 21 and 11. The added 1 covers the division's rounding, and the cap stops
            // a group at its minimum hint.
            w -= std::min(own, -spare * own / slack + 1);
        }
        g.widget->setGeometry(x, top, w, height);
        x += w + output_page::kGap;
    }
    return height;
}

}  // namespace dsptune
