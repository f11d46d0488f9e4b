#pragma once
// A shown EQ panel on a fresh device state with a capturing USB device: the plot is 512 x 300 px, so
// one display point is one pixel and one dB is ten pixels. The panel's signals are recorded in order.
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>
#include <vector>

#include "gui/eq/eq_panel.h"
#include "support/captured_link.h"

namespace dsptune::testing {

// The panel's signals, named after what they report.
enum PanelSignal {
    kBandChanged,
    kEmptyReleased,
    kCopyEqChosen,
    kPasteEqChosen,
    kImportFiltersChosen,
    kExportFiltersChosen,
    kBandPressed
};

// One emitted signal and its argument (the band or the set; 0 for emptyReleased).
struct Note {
    PanelSignal signal;
    int argument = 0;
    bool operator==(const Note&) const = default;
};

class EqPanelTest : public CoreTest {
  protected:
    static constexpr int kPlotWidth = 512;
    static constexpr int kPlotHeight = 300;

    void SetUp() override {
        CoreTest::SetUp();
        panel.resize(kPlotWidth + 42, kPlotHeight + 38);
        const auto record = [this](PanelSignal signal) {
            return [this, signal](int a) { notes.push_back({signal, a}); };
        };
        QObject::connect(&panel, &CEqPanel::bandChanged, record(kBandChanged));
        QObject::connect(&panel, &CEqPanel::emptyReleased, [this] { notes.push_back({kEmptyReleased}); });
        QObject::connect(&panel, &CEqPanel::copyEqChosen, record(kCopyEqChosen));
        QObject::connect(&panel, &CEqPanel::pasteEqChosen, record(kPasteEqChosen));
        QObject::connect(&panel, &CEqPanel::importFiltersChosen, record(kImportFiltersChosen));
        QObject::connect(&panel, &CEqPanel::exportFiltersChosen, record(kExportFiltersChosen));
        QObject::connect(&panel, &CEqPanel::bandPressed, record(kBandPressed));
        panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
        panel.SetEqSet(0);
    }

    // The client position of a band's marker.
    QPoint Marker(int band) const {
        const EqPanelBand& b = panel.Band(band);
        return {panel.Plot().left + b.markerX, panel.Plot().top + b.markerY};
    }
    // The client position of a frequency and gain.
    QPoint At(double freqHz, double gainDb) const {
        return {panel.Plot().left + int(panel.Plot().FreqToX(freqHz)),
                panel.Plot().top + int(panel.Plot().GainToY(gainDb))};
    }

    // Moves the pointer to a client position: a move to where the pointer already is never reaches the
    // panel, so the pointer first passes the pixel beside it.
    void PointTo(QPoint at) {
        QTest::mouseMove(&panel, at + QPoint(1, 1));
        QTest::mouseMove(&panel, at);
    }

    void ClickBand(int band) {
        QTest::mouseClick(&panel, Qt::LeftButton, {}, Marker(band));
        notes.clear();
    }

    QImage Render() const {
        QImage image(panel.size(), QImage::Format_ARGB32);
        QPainter painter(&image);
        panel.Render(painter);
        return image;
    }

    int Count(PanelSignal signal) const {
        return int(
            std::count_if(notes.begin(), notes.end(), [&](const Note& n) { return n.signal == signal; }));
    }

    CEqPanel panel;
    std::vector<Note> notes;
};

// Watches for the popup menu that a mouse release opens, records its texts and then clicks the entry
// called choice (or closes the menu when there is none).
// The menu a right click on empty space opens, in English and Chinese.
inline const QStringList kEnglishSetMenu{"Copy EQ", "Paste EQ", "", "Import filters…", "Export filters…"};
inline const QStringList kChineseSetMenu{"复制均衡", "粘贴均衡", "", "导入滤波器…", "导出滤波器…"};

class MenuProbe {
  public:
    explicit MenuProbe(QString choice) : choice_(std::move(choice)) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
        timer_.start();
    }
    bool shown = false;
    QStringList texts;

  private:
    void Look() {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        timer_.stop();
        shown = true;
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            texts << action->text();
            if (action->text() == choice_) chosen = action;
        }
        if (chosen)
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
        else
            menu->close();
    }
    QString choice_;
    QTimer timer_;
};

}  // namespace dsptune::testing
