/*
 * Turns changes of the session's editable state into undo steps without the pages reporting them.
 * An application-wide event filter calls commitPending around each gesture, which compares the
 * current state with committed_ and pushes a step when they differ. Undo and redo go through
 * EditStep to apply, which changes the session and then moves committed_ along, so that an applied
 * step is not recorded as a new edit.
 */
#include "gui/app/edit_history.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QUndoCommand>
#include <utility>

#include "core/edit/apply_editable.h"
#include "core/state/session.h"
#include "gui/app/edit_step_name.h"
#include "gui/app/sync_dialog.h"

namespace dsptune {
namespace {

// One entry of the undo stack with the whole states before and after a gesture. It lives in the
// history's own stack, so the reference to the history stays valid.
class EditStep : public QUndoCommand {
  public:
    EditStep(CEditHistory& history, StepName name, EditableState before, EditableState after)
        : history_(history), name_(std::move(name)), before_(std::move(before)), after_(std::move(after)) {}

    const StepName& name() const { return name_; }

    // Only the parts this step changed go back: what later steps or the A/B compare changed elsewhere
    // stays.
    void undo() override { history_.apply(Patched(history_.current(), after_, before_)); }
    // QUndoStack::push calls redo at once. The exchange returns the old flag, false on that first
    // call and true afterwards, so only a real redo is applied.
    void redo() override {
        // Pushing the step finds it done already.
        if (std::exchange(pushed_, true)) history_.apply(Patched(history_.current(), before_, after_));
    }

  private:
    CEditHistory& history_;
    StepName name_;
    EditableState before_, after_;
    bool pushed_ = false;
};

QString NameAt(const QUndoStack& stack, int index) {
    // The cast relies on EditStep being the only command type put on the stack. An index out of
    // range gives null and so an empty name.
    const auto* step = static_cast<const EditStep*>(stack.command(index));
    return step ? step->name().text() : QString();
}

}  // namespace

CEditHistory::CEditHistory(Session& session, std::function<void()> refreshWindows, QObject* parent)
    : QObject(parent), session_(session), refreshWindows_(std::move(refreshWindows)) {
    committed_ = current();
    qApp->installEventFilter(this);
}

CEditHistory::~CEditHistory() {
    qApp->removeEventFilter(this);
}

EditableState CEditHistory::current() const {
    return CaptureEditable(session_);
}

// Does nothing while a button is held, so a drag is not cut into pieces, and nothing when the
// state is unchanged, so calling it too often is harmless.
void CEditHistory::commitPending() {
    // A full read fills the image on its worker meanwhile; its end clears the history.
    if (buttonHeld_ || IsSyncDialogShown()) return;
    EditableState now = current();
    if (SameBytes(now, committed_)) return;
    const StepName name = NameOfStep(Differences(committed_, now));
    // Pushing drops the steps that could still be redone.
    stack_.push(new EditStep(*this, name, committed_, now));
    committed_ = std::move(now);
}

void CEditHistory::undo() {
    // An edit not yet recorded becomes a step first and is then the one undone.
    commitPending();
    stack_.undo();
}

void CEditHistory::redo() {
    // If an edit was still pending, its step has removed the redo steps and the next call does
    // nothing.
    commitPending();
    stack_.redo();
}

QString CEditHistory::undoName() const {
    // index() is the step redo would take: with three steps and one undone it is 2, so undo names
    // step 1 and redo step 2, counted from 0.
    return stack_.canUndo() ? NameAt(stack_, stack_.index() - 1) : QString();
}

QString CEditHistory::redoName() const {
    return stack_.canRedo() ? NameAt(stack_, stack_.index()) : QString();
}

void CEditHistory::clear() {
    stack_.clear();
    committed_ = current();
}

void CEditHistory::apply(const EditableState& state) {
    ApplyEditable(session_, state);
    // Read back from the session, not copied from the argument, so that the next comparison starts
    // from what is really there.
    committed_ = current();
    refreshWindows_();
}

void CEditHistory::commitSoon() {
    // After the event has done its work (a slider's release sends its value, a dialog's button returns
    // to the code that asked).
    QTimer::singleShot(0, this, &CEditHistory::commitPending);
}

// Returns false throughout, so it only watches and each event still reaches its widget.
bool CEditHistory::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType()) return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // Must come before the flag is set, since commitPending returns at once while a button
            // is held.
            commitPending();
            buttonHeld_ = true;
            break;
        case QEvent::MouseButtonRelease:
            // buttons() no longer contains the released button: letting go of the left while the
            // right is down keeps the gesture open.
            buttonHeld_ = static_cast<QMouseEvent*>(event)->buttons() != Qt::NoButton;
            commitSoon();
            break;
        case QEvent::KeyPress:
        case QEvent::Wheel:
            // Closes off earlier changes before the key or wheel acts; the delayed call then
            // records its own effect.
            commitPending();
            commitSoon();
            break;
        case QEvent::KeyRelease:
        case QEvent::FocusOut:
            commitSoon();
            break;
        default:
            break;
    }
    return false;
}

}  // namespace dsptune
