#pragma once
// Undo and redo of the user's edits. A step is whatever one gesture changed in the editable state: the
// image and the EQ block are compared when a gesture begins (mouse press, key press, wheel) and once
// it has ended (mouse released with no button held, key released, wheel turned, focus left), so a drag
// or a slider move is one step however many values it sent, and a typed value, a check box, a paste
// or a reset is one. Undoing or redoing a step sends what it changes through the same senders the
// pages use (ApplyEditable), then the windows refresh.
#include <QObject>
#include <QUndoStack>
#include <functional>

#include "core/edit/editable_state.h"

namespace dsptune {

class Session;

class CEditHistory : public QObject {
    Q_OBJECT
  public:
    // refreshWindows refills the pages and windows from the session after a step was applied.
    CEditHistory(Session& session, std::function<void()> refreshWindows, QObject* parent = nullptr);
    ~CEditHistory() override;

    QUndoStack& stack() { return stack_; }
    EditableState current() const;

    // What changed since the last step becomes a step of its own.
    void commitPending();
    void undo();
    void redo();
    // The names of the steps undo and redo would take, in the current language; empty for none.
    QString undoName() const;
    QString redoName() const;

    // The image was replaced as a whole (a full read, a mode or slot load): no step leads across it.
    void clear();
    // Brings the session to state, sending the difference, and refreshes the windows; not a step.
    void apply(const EditableState& state);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void commitSoon();

    Session& session_;
    std::function<void()> refreshWindows_;
    QUndoStack stack_;
    EditableState committed_;  // the state at the end of the last step
    bool buttonHeld_ = false;
};

}  // namespace dsptune
