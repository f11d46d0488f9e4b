#pragma once
// The A/B compare: two editable states, A (the state when the compare began) and B (the edits since),
// heard in turn. Switching keeps the edits made on the side that sounded and sends the other side's
// difference through the history's apply; keeping a side ends the compare with that side sounding.
#include <QObject>

#include "core/edit/editable_state.h"

namespace dsptune {

class CEditHistory;

class CAbCompare : public QObject {
    Q_OBJECT
  public:
    explicit CAbCompare(CEditHistory& history, QObject* parent = nullptr);

    bool active() const { return active_; }
    bool bSounds() const { return bSounds_; }

    // Begins the compare (A := now, B sounds and takes the edits that follow) or sounds the other side.
    void toggle();
    // Ends the compare with A (keepB false) or B sounding.
    void keep(bool keepB);
    // Forgets both sides without sending anything (the image was replaced).
    void end();

  signals:
    void changed();

  private:
    EditableState& side(bool b) { return b ? b_ : a_; }

    CEditHistory& history_;
    bool active_ = false;
    bool bSounds_ = false;
    EditableState a_, b_;
};

}  // namespace dsptune
