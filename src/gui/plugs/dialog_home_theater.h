#pragma once
// CDialogHomeTheater (dialog 479, "Smart plug"): the plug control window. Three pages — the plug list,
// the scene page and the infrared learn page — under their page buttons; Power ON and Power OFF run
// scenes 4 and 5, Reset resets the plug controller, Help opens the plug help. It opens the property,
// dimmer and switch windows, takes the controller's events (3024) and the plug workers' reports
// (3025), and keeps the status poll suspended while it exists. 200 ms after it is made it
// synchronises the plug data once per run.
#include <QPointer>
#include <QWidget>
#include <array>
#include <filesystem>

#include "core/state/session_events.h"
#include "gui/plugs/plug_shell.h"

class QAbstractButton;
class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace dsptune {

class CDialogZwaveRemoter;
class CDlgZwaveEdit;
class CDlgZwaveLight;
class CDlgZwaveList;
class CDlgZwaveSwitch;
class CPlugOperations;
class CRemoteLearnDlg;
class Session;

class CDialogHomeTheater : public QWidget {
    Q_OBJECT
  public:
    enum Page { kListPage, kScenePage, kLearnPage };
    static constexpr int kSyncDelayMs = 200;

    // keyFolder: where the IR key files are kept. The session outlives the window.
    CDialogHomeTheater(Session& session, PlugShell shell, std::filesystem::path keyFolder,
                       QWidget* parent = nullptr);
    ~CDialogHomeTheater() override;

    void showPage(Page page);
    Page page() const { return page_; }
    CDlgZwaveList* listPage() const { return list_; }
    CDialogZwaveRemoter* scenePage() const { return scenes_; }
    CRemoteLearnDlg* learnPage() const { return learn_; }
    CPlugOperations& operations() const { return *operations_; }
    // The small windows while they are open, otherwise nullptr.
    CDlgZwaveEdit* propertyDialog() const;
    CDlgZwaveLight* dimmerWindow() const;
    CDlgZwaveSwitch* switchWindow() const;

    // A plug event (3024) and a plug worker's report (3025).
    void onPlugEvent(uint8_t function, uint32_t value);
    void onPlugJob(PlugJobKind kind, uint32_t value);

  public slots:
    // Every opening and every full read: the status poll stays suspended.
    void refresh();
    // Every opening and language change: the captions, and the scene page's scene shown again.
    void retranslate();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void buildLayout();
    void refreshPlugLists();
    void openPlugWindow(int node);
    void openProperties(int node, bool add);
    void storeProperties(int node, int kind, const QString& name, bool add);
    void runScene(size_t scene, const QString& text);
    void resetPlugs();
    void synchronizePlugs();

    Session& session_;
    PlugShell shell_;
    CPlugOperations* operations_;
    QStackedWidget* container_;
    CDlgZwaveList* list_;
    CDialogZwaveRemoter* scenes_;
    CRemoteLearnDlg* learn_;
    std::array<QPushButton*, 3> pageButtons_;
    QToolButton* powerOn_;
    QToolButton* powerOff_;
    QLabel* powerOnLabel_;
    QLabel* powerOffLabel_;
    QPushButton* reset_;
    QPushButton* help_;
    Page page_ = kListPage;
    QPointer<CDlgZwaveEdit> property_;
    QPointer<CDlgZwaveLight> dimmer_;
    QPointer<CDlgZwaveSwitch> switch_;
    bool pollWasAllowed_ = false;
    bool resetting_ = false;  // the reset's end deletes every IR key file
};

}  // namespace dsptune
