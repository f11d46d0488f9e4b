/*
 * Connects the ribbon, the shortcuts and the status bar to the edit history and the A/B compare.
 * Ribbon ids and key sequences both go through handle, which passes them to one of the two
 * objects. Their change signals, and a change of language, lead back to update, which sets the
 * controls anew from the current state.
 */
#include "gui/app/edit_commands.h"

#include <QLabel>
#include <QShortcut>
#include <QStatusBar>
#include <QToolButton>

#include "gui/app/ab_compare.h"
#include "gui/app/edit_history.h"
#include "gui/app/ribbon_layout.h"
#include "gui/shared/language.h"
#include "gui/widgets/ribbon_bar.h"

namespace dsptune {
namespace {

constexpr TextPair kUndoTip{"撤销", "Undo"};
constexpr TextPair kRedoTip{"重做", "Redo"};
constexpr TextPair kCompareTip{"在A与B之间切换试听", "Listen to A and B in turn"};
constexpr TextPair kSoundsA{"正在试听: A", "Listening: A"};
constexpr TextPair kSoundsB{"正在试听: B", "Listening: B"};

// Gives "Undo: Mic" when a step is named and just "Undo" when there is none.
QString StepTip(const TextPair& verb, const QString& name) {
    return name.isEmpty() ? Tr(verb) : Tr(verb) + QStringLiteral(": ") + name;
}

}  // namespace

// The history is created before the compare, which takes a reference to it. The history, the
// compare and this object are freed through their QObject parents, the last by the window.
CEditCommands::CEditCommands(Session& session, CRibbonBar& ribbon, QStatusBar& statusBar, QWidget& window,
                             std::function<void()> refreshWindows)
    : QObject(&window),
      ribbon_(ribbon),
      history_(new CEditHistory(session, std::move(refreshWindows), this)),
      compare_(new CAbCompare(*history_, this)),
      sounding_(new QLabel(&statusBar)) {
    statusBar.addPermanentWidget(sounding_);
    const auto shortcut = [&](const QKeySequence& keys, int id) {
        // The shortcut belongs to the window and calls handle directly, without looking at whether
        // the ribbon button is enabled.
        connect(new QShortcut(keys, &window), &QShortcut::activated, this, [this, id] { handle(id); });
    };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), kUndoId);
    shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), kRedoId);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Y), kRedoId);
    // The button must be checkable, or update could not show it pressed while B sounds.
    if (auto* compare = qobject_cast<QToolButton*>(ribbon_.element(kCompareId))) compare->setCheckable(true);
    connect(&history_->stack(), &QUndoStack::indexChanged, this, &CEditCommands::update);
    connect(compare_, &CAbCompare::changed, this, &CEditCommands::update);
    connect(&LanguageNotifier::Instance(), &LanguageNotifier::languageChanged, this, &CEditCommands::update);
    // No signal has arrived yet, so the first state is set here.
    update();
}

CEditCommands::~CEditCommands() = default;

// The return value says whether the id belongs here, not whether anything changed: undo with an
// empty stack also returns true.
bool CEditCommands::handle(int id) {
    if (id == kUndoId)
        history_->undo();
    else if (id == kRedoId)
        history_->redo();
    else if (id == kCompareId)
        compare_->toggle();
    else if (id == kKeepAId || id == kKeepBId)
        compare_->keep(id == kKeepBId);
    else
        return false;
    return true;
}

// The compare ends first, so that whatever this changes in the session is already part of the
// state the cleared history takes as its new starting point.
void CEditCommands::imageReplaced() {
    compare_->end();
    history_->clear();
    update();
}

void CEditCommands::update() {
    // The cast gives null when the ribbon has no tool button for the id, and update then skips
    // that control.
    const auto button = [this](int id) { return qobject_cast<QToolButton*>(ribbon_.element(id)); };
    if (QToolButton* undo = button(kUndoId)) {
        undo->setEnabled(history_->stack().canUndo());
        undo->setToolTip(StepTip(kUndoTip, history_->undoName()));
    }
    if (QToolButton* redo = button(kRedoId)) {
        redo->setEnabled(history_->stack().canRedo());
        redo->setToolTip(StepTip(kRedoTip, history_->redoName()));
    }
    if (QToolButton* compare = button(kCompareId)) {
        // A click flips a checkable button by itself; this puts it back to what the compare really
        // plays.
        compare->setChecked(compare_->active() && compare_->bSounds());
        compare->setToolTip(Tr(kCompareTip));
    }
    for (int id : {kKeepAId, kKeepBId})
        if (QAction* keep = ribbon_.action(id)) keep->setEnabled(compare_->active());
    // The pane is seen only during a compare; its text is set either way.
    sounding_->setVisible(compare_->active());
    sounding_->setText(Tr(compare_->bSounds() ? kSoundsB : kSoundsA));
}

}  // namespace dsptune
