/*
 * Swaps two stored states through the edit history. The sounding side's edits live in the history,
 * and its slot is refreshed only when the other side takes over.
 */
#include "gui/app/ab_compare.h"

#include "gui/app/edit_history.h"

namespace dsptune {

CAbCompare::CAbCompare(CEditHistory& history, QObject* parent) : QObject(parent), history_(history) {}

void CAbCompare::toggle() {
    history_.commitPending();
    if (!active_) {
        // B's slot stays unfilled until the first switch away from it.
        a_ = history_.current();
        active_ = true;
        bSounds_ = true;
    } else {
        // Save before flipping, or the edits would land in the other side's slot.
        side(bSounds_) = history_.current();
        bSounds_ = !bSounds_;
        history_.apply(side(bSounds_));
    }
    emit changed();
}

void CAbCompare::keep(bool keepB) {
    if (!active_) return;
    history_.commitPending();
    if (bSounds_ != keepB) {
        side(bSounds_) = history_.current();
        history_.apply(side(keepB));
    }
    end();
}

void CAbCompare::end() {
    if (!active_) return;
    active_ = false;
    bSounds_ = false;
    emit changed();
}

}  // namespace dsptune
