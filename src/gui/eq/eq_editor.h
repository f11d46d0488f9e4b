#pragma once
// The EQ editor every EQ page embeds beside its EQ panel (control 1040): the band list (1139) and the
// band detail group (1199..1214) sharing one area of the page, and the glue that turns every edit into
// send_band. The editor keeps its own copy of the set's band values, loaded from the EQ block.
//
// Wiring with the page's EQ panel:
//  - panel bandPressed (5156)            -> PanelBandPressed(band)
//  - panel bandChanged (5153)            -> PanelBandChanged(band, the band's values and, for a channel
//                                           EQ's composite band, its three sections)
//  - panel emptyReleased (5154)          -> PanelEmptyPressed()
//  - panel copyEqChosen / pasteEqChosen  -> PanelCopyEq() / PanelPasteEq()
//    (5155)
//  - panel importFiltersChosen /         -> PanelImportFilters() / PanelExportFilters()
//    exportFiltersChosen
//  - reloaded(set, bypass)            -> the panel takes the focus, SetEqSet(set), loads the set's bands
//                                        from the EQ block and shows the bypass flag
//  - bandEdited(set, band)            -> the panel loads that band (and its sections) from the EQ block
#include <QColor>
#include <QObject>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "gui/eq/eq_editor_bands.h"

class QWidget;

namespace dsptune {

class CEqBandDetail;
class CEqBandList;
class FrameThrottle;
class Session;

class CEqEditor : public QObject {
    Q_OBJECT
  public:
    // How a commit reaches the device: one call per record (a composite band gives four). The default is
    // send_band with the frequency truncated to whole hertz; the output page sends to its linked set.
    using BandSender = std::function<void(int set, int band, const EqBandRecord& values)>;

    // Creates the list and the detail group as children of the page, editing the session's set (the page
    // places them in the same area) and forwards the page's wheel events (see eventFilter).
    CEqEditor(QWidget* page, Session& session, int set);

    CEqBandList* BandList() const { return list_; }
    CEqBandDetail* Detail() const { return detail_; }
    const EqEditorBands& Bands() const { return bands_; }
    int Set() const { return bands_.Set(); }
    int SelectedBand() const { return selected_; }

    // Another set (a page switching channels): rows with their start texts, nothing selected. The page
    // reloads afterwards.
    void SetEqSet(int set);
    void SetLanguage(int language);
    void SetListTextColour(const QColor& colour);
    void SetBandSender(BandSender sender) { sender_ = std::move(sender); }

    // The page's bypass flag: a byte-kind DSP parameter.
    void SetBypassParameter(uint8_t module, uint8_t address);
    bool Bypassed() const;
    // The main view's bypass command: writes the negation of the current value with SetParameter.
    void ToggleBypass();

    // Deselects, reloads every band from the EQ block, rewrites the list, announces reloaded() with the
    // bypass flag, shows the list.
    void ReloadEqEditor();

    void PanelBandPressed(int band);
    void PanelBandChanged(int band, std::span<const EqBandRecord> values);
    void PanelEmptyPressed();
    void PanelCopyEq();
    void PanelPasteEq();
    // Asks for a filter text file and reads it into the shown set, or writes the set's bands to one.
    void PanelImportFilters();
    void PanelExportFilters();
    // The same without the file dialog. Failures and warnings are shown in a message box; an import
    // that fails changes nothing.
    void ImportFilterText(const QString& path);
    void ExportFilterText(const QString& path);

  signals:
    void reloaded(int set, bool bypass);
    void bandEdited(int set, int band);

  protected:
    // A wheel event that reaches the page goes to the focused control when that is the EQ panel or a
    // slider of the page.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ShowHide();
    void RefreshDetail();
    void WriteRows(int band);
    // Sends the band (with its sections) and rewrites its rows; the detail controls follow.
    void Send(int band);
    void Commit(int band);
    void CommitEdit(int band);
    void ApplyValues(int band, const QString& gain, const QString& frequency, const QString& q);
    void OnTypeEntered(int row, const QString& text);
    void OnValuesEntered(int row);
    void OnTypeClicked(int type);
    void OnEditsEntered();
    void OnCrossoverChosen(int family);

    QWidget* page_;
    Session& session_;
    CEqBandList* list_;
    CEqBandDetail* detail_;
    FrameThrottle* panelRefresh_;  // the detail controls during panel drags: once per frame at most
    EqEditorBands bands_;
    int selected_ = -1;
    int language_ = 0;
    struct BypassSource {
        uint8_t module, address;
    };
    std::optional<BypassSource> bypass_;
    BandSender sender_;
};

}  // namespace dsptune
