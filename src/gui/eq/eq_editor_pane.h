#pragma once
// The EQ editing area every EQ page embeds: the EQ panel (1040) and the EQ editor (band list 1139 and
// band detail 1199..1214 sharing one area) wired together. The panel's notifications reach the editor,
// which commits with send_band; the editor's reloads and edits reach the panel, which redraws from the
// EQ block. The controls are children of the page; the page places them once and calls Layout on
// every resize.
#include <QColor>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>

class QWidget;

namespace dsptune {

class CEqEditor;
class CEqPanel;
class Session;

class CEqEditorPane : public QObject {
    Q_OBJECT
  public:
    // The controls start on the set with the current language; the page reloads once it is set up.
    CEqEditorPane(QWidget* page, Session& session, int set);

    CEqPanel* Panel() const { return panel_; }
    CEqEditor* Editor() const { return editor_; }
    int Set() const;

    // Another set (a page switching channels or effects): panel and editor start flat and unselected;
    // the page reloads afterwards.
    void SetEqSet(int set);
    // The byte-kind DSP parameter that holds the set's bypass flag.
    void SetBypassParameter(uint8_t module, uint8_t address);
    bool Bypassed() const;
    // The main view's bypass command: writes the negation of the current flag, which the panel shows
    // at once. A page whose bypass reaches further channels overrides it.
    virtual void ToggleBypass();
    // The main view's reset command: the set's reset bands sent, nothing selected, everything redrawn.
    // A page with its own reset (by channel role) overrides it.
    virtual void ResetEq();
    // Deselects, loads the set from the EQ block into the editor and the panel, shows the bypass flag.
    void ReloadEqEditor();

    // Language 0 Chinese, 1 English: list headers, type names, detail captions and panel texts.
    void SetLanguage(int language);
    // The panel's curve and the band list's text.
    void SetColours(QRgb curve, const QColor& listText);

    // The band list's rectangle (the detail group shares it) and the panel's top-left corner.
    void Place(const QRect& list, QPoint panelTopLeft);
    // A page resize: the panel keeps its top-left corner and reaches the page's right and bottom
    // edges; the list keeps its width and its height becomes the page height less the panel's top.
    void Layout(QSize page);

  signals:
    // The bypass flag may have changed: a reload or the bypass command.
    void stateChanged();

  private:
    void OnPanelBandChanged(int band);
    void LoadPanel(int set, bool bypass);
    void LoadPanelBands(int first, int last);

    CEqPanel* panel_;
    Session& session_;
    CEqEditor* editor_;
    QRect list_;
    QPoint panelTopLeft_;
};

}  // namespace dsptune
