#pragma once
// CEqPanel: the large graphical EQ editor. It shows the magnitude response of one EQ set on a
// log-frequency / dB grid with one marker per band, and lets the user drag bands (frequency and gain
// with the left button, Q with the right), change a band's type from a context menu, copy and paste a
// whole EQ and fine-tune with the keys and the wheel. It only holds band values and curves and never
// talks to the device: every change is reported to the owner (its signals), which commits it with
// send_band.
#include <QColor>
#include <QImage>
#include <QWidget>
#include <array>

#include "core/dsp/response.h"
#include "gui/eq/eq_panel_geometry.h"

class QMenu;

namespace dsptune {

inline constexpr int kEqPanelCtrlId = 1040;

// Context-menu commands: band types PEQ..HS (type = id - 2024), copy and paste.
inline constexpr int kMenuTypeFirst = 2025;
inline constexpr int kMenuTypeLast = 2029;
inline constexpr int kMenuCopyEq = 3025;
inline constexpr int kMenuPasteEq = 3026;
inline constexpr int kMenuImportFilters = 3027;
inline constexpr int kMenuExportFilters = 3028;

inline constexpr int kEqPanelSlots = 40;

// One band as the panel holds it.
struct EqPanelBand {
    // Marker position in whole pixels from the plot's top-left, kept for hit testing; off the plot until
    // the band is placed.
    int markerX = -10000;
    int markerY = -10000;
    int index = 0;
    int code = 1;
    float freqHz = 100;
    float gainDb = 0;
    float q = 1.0f;
    // The band's curve, computed when it is next drawn or read after a change: a page that loads a
    // set changes each band several times before anything is shown.
    mutable ResponseCurve response{};
    mutable bool responseStale = false;
    float freqMin = 20, freqMax = 20000;
    float gainMin = -15, gainMax = 15;
    int linkedCount = 0;                   // 3 for the master of a composite band
    bool visible = true;                   // false for the sections of a composite band
    std::array<int, 3> links{-1, -1, -1};  // band indices of the linked sections
};

class CEqPanel : public QWidget {
    Q_OBJECT

  public:
    explicit CEqPanel(QWidget* parent = nullptr);

    // Configures the panel for an EQ set: band count and default frequencies of the set's reset table,
    // every band a flat PEQ with Q 1.41; in a channel EQ band 9 becomes the master of the composite
    // band with its sections 10..12 hidden. Clears the selection.
    void SetEqSet(int set);
    // Code 1 also sets Q 1.41; codes 2..5 set gain 0 and Q 0.7.
    void SetBandType(int band, int code);
    // Forced to 0 for codes 2, 3 and above 5; clamped to -15..+15 dB.
    void SetBandGain(int band, double gainDb);
    // Values within 1e-7 of 0 are ignored; code 1 clamps to 0.1..30, the others to 0.1..2.
    void SetBandQ(int band, double q);
    // 0 is ignored; clamped to 20..20000 Hz.
    void SetBandFrequency(int band, double freqHz);
    // Type 0..5 from the menu, the type buttons or the band list; a composite master takes the whole
    // shape (OFF/PEQ 1,1,1,1; LP 18,20,1,1; HP 19,21,1,1; LS 4,1,1,1; HS 5,1,1,1).
    void ApplyMenuType(int band, int type);
    // Composite masters only: the family's codes, low-pass variant for an even master code.
    void ApplyCrossoverFamily(int band, int family);
    void SetBypass(bool bypass);
    void SetCurveColour(QRgb argb);
    void SetLanguage(int language);

    int EqSet() const { return set_; }
    int BandCount() const { return bandCount_; }
    int SelectedBand() const { return selected_; }
    int HoveredBand() const { return hovered_; }
    const EqPanelBand& Band(int band) const;
    bool IsCompositeMaster(int band) const;
    // What lists and type buttons show: the code, or for a composite master the type of its four codes
    // (0 when they form no known shape).
    int DisplayType(int band) const;
    bool Bypass() const { return bypass_; }
    QRgb CurveColour() const { return curveColour_; }
    int Language() const { return language_; }
    const EqPlot& Plot() const { return plot_; }

    // Paints the whole panel at its current size (what paintEvent shows).
    void Render(QPainter& painter) const;

  signals:
    // Emitted synchronously; the owner on the UI thread connects directly (the default).
    // Message 5153: a band changed or was chosen: every drag step, release after a drag, right press
    // and release on a band, every key or wheel edit, a type chosen from the menu.
    void bandChanged(int band);
    // Message 5154: left button released without a band under the press point.
    void emptyReleased();
    // Message 5155: "Copy EQ" or "Paste EQ" chosen from the context menu; set is the panel's EQ set.
    void copyEqChosen(int set);
    void pasteEqChosen(int set);
    // "Import filters…" or "Export filters…" chosen from the same menu.
    void importFiltersChosen(int set);
    void exportFiltersChosen(int set);
    // Message 5156: left button pressed on a band, which becomes selected.
    void bandPressed(int band);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    bool IsUsed(int band) const { return band >= 0 && band < bandCount_; }
    bool IsSlot(int band) const { return band >= 0 && band < kEqPanelSlots; }
    void Recompute(int band);
    void MarkChanged(EqPanelBand& band);
    void RefreshResponses() const;
    void PlaceMarker(EqPanelBand& band) const;

    // Hit testing, in plot coordinates.
    int HitLeft(QPoint p) const;
    int HitRight(QPoint p) const;
    int HitHover(QPoint p) const;
    int HitLimit() const;

    void PressLeft(QPoint p);
    void PressRight(QPoint p);
    void ReleaseLeft();
    void ReleaseRight(QPoint clientPos);
    void DragLeft(QPoint p);
    void DragRight(QPoint p);
    bool EditWithKey(int key, bool fine);

    void PopUpTypeMenu(QPoint clientPos);
    void PopUpCopyPasteMenu(QPoint clientPos);
    int RunMenu(QMenu& menu, QPoint clientPos);

    // Painting steps, in order. Background, title and grid change only with the size, the set and the
    // language: they are painted once into staticLayer_ and copied from there.
    void PaintStaticLayer(QPainter& painter) const;
    void PaintTitle(QPainter& painter) const;
    void PaintGrid(QPainter& painter) const;
    void PaintSelectedArea(QPainter& painter) const;
    void PaintTotalCurve(QPainter& painter) const;
    void PaintMarkers(QPainter& painter) const;
    void PaintMarker(QPainter& painter, const EqPanelBand& band) const;
    void PaintReadouts(QPainter& painter, const EqPanelBand& band) const;
    void PaintStatusLine(QPainter& painter, const EqPanelBand& band) const;
    void PaintBypass(QPainter& painter) const;
    void PaintFocusFrame(QPainter& painter) const;

    int set_ = 0;
    int bandCount_ = 10;
    std::array<EqPanelBand, kEqPanelSlots> bands_{};
    int selected_ = -1;
    int hovered_ = -1;
    bool leftDrag_ = false;
    bool rightDrag_ = false;
    bool moved_ = false;
    QPoint press_;       // press point, plot coordinates
    QPoint grabOffset_;  // press point less the marker position
    int lastX_ = 0;      // pointer x of the previous right-drag step
    bool bypass_ = false;
    QRgb curveColour_ = 0xFF00C8FF;
    int language_ = 0;
    EqPlot plot_;

    struct StaticLayerKey {
        QSize size;
        double pixelRatio = 0;
        int set = -1, language = -1;
        bool operator==(const StaticLayerKey&) const = default;
    };
    mutable QImage staticLayer_;
    mutable StaticLayerKey staticLayerKey_;
};

}  // namespace dsptune
