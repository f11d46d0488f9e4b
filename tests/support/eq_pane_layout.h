#pragma once
// The layout every page with an EQ pane keeps as it grows: the panel holds its top-left corner and
// fills the rest of the page, the band list keeps its width and runs to the bottom.
#include <gtest/gtest.h>

#include <QSize>
#include <QWidget>
#include <initializer_list>

#include "gui/eq/eq_editor.h"
#include "gui/eq/eq_editor_pane.h"
#include "gui/eq/eq_panel.h"

namespace dsptune::testing {

// Resizes page to each size and checks the pane; alsoCheck(size) checks what else the page keeps.
template <typename AlsoCheck>
void ExpectEqPaneFillsPage(QWidget& page, const CEqEditorPane& pane, std::initializer_list<QSize> sizes,
                           AlsoCheck alsoCheck) {
    QWidget* panel = pane.Panel();
    QWidget* list = pane.Editor()->BandList();
    const QPoint panelTopLeft = panel->geometry().topLeft();
    const int listWidth = list->width();
    for (QSize size : sizes) {
        SCOPED_TRACE(::testing::Message() << size.width() << " x " << size.height());
        page.resize(size);
        EXPECT_EQ(panel->geometry().topLeft(), panelTopLeft);
        EXPECT_EQ(panel->geometry().right(), size.width() - 1);
        EXPECT_EQ(panel->geometry().bottom(), size.height() - 1);
        EXPECT_EQ(list->width(), listWidth);
        EXPECT_EQ(list->height(), size.height() - panelTopLeft.y());
        alsoCheck(size);
    }
}

}  // namespace dsptune::testing
