#pragma once
// The editing pages the main view embeds one at a time (ShowEditor), and the registry of the
// factories that create them by kind (the page's dialog id). A page edits the session it was made for.
#include <QWidget>
#include <functional>
#include <vector>

namespace dsptune {

class CEqEditorPane;
class Session;

enum EditorKind : int {
    kEditorChannel = 313,   // microphone and music channel editor; argument: channel
    kEditorOutput = 385,    // output channel editor; argument: channel
    kEditorEffect = 421,    // effect editor; argument: effect
    kEditorSpeakers = 334,  // speaker placement; no argument
    kEditorRecord = 522,    // record channel; no argument
};

class CEditorPage : public QWidget {
    Q_OBJECT
  public:
    // The session outlives the page.
    CEditorPage(Session& session, QWidget* parent) : QWidget(parent), session_(session) {}

    Session& session() const { return session_; }

    virtual int kind() const = 0;
    // ShowEditor asked for the kind that is already shown: the channel editor switches to the channel
    // and refreshes, the output and effect editors switch, the others ignore it.
    virtual void switchTo(int argument) { (void)argument; }
    // Refills the controls from the mirrored device state (after every full read or write).
    virtual void refresh() {}
    // Relabels after a language table load (the page's own relabelling routine).
    virtual void retranslate() {}

    // The page's EQ editor, the target of EQ bypass (1121) and reset (1122): offered by the channel,
    // output, effect and record editors; null on the others.
    virtual CEqEditorPane* eqPane() const { return nullptr; }

  signals:
    // The bypass state changed on the page's own controls; the status bar check follows.
    void eqStateChanged();
    // The page asks the view that hosts it to show another page (ShowEditor); unheard when the page
    // lives outside a view.
    void editorRequested(int kind, int argument);

  private:
    Session& session_;
};

using EditorFactory = std::function<CEditorPage*(Session& session, int argument, QWidget* parent)>;

// Pages register their factory once at start-up (CTunerApp); a kind without a factory shows an empty
// page area.
void RegisterEditorPage(int kind, EditorFactory factory);
const EditorFactory* FindEditorFactory(int kind);
// The kinds that have a factory, in ascending order.
std::vector<int> RegisteredEditorKinds();

}  // namespace dsptune
