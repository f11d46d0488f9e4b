/*
 * The clipboard holds only the number of the copied set, so a paste takes that set's bands as they
 * are at paste time.
 */
#include "gui/eq/eq_clipboard.h"

#include "core/eq/eq_send.h"

namespace dsptune {

namespace {
int g_clipboard = kEmptyEqClipboard;
}

int EqClipboard() {
    return g_clipboard;
}

void CopyEqToClipboard(int set) {
    g_clipboard = set;
}

bool PasteEqFromClipboard(Session& session, int destination) {
    return g_clipboard != kEmptyEqClipboard && copy_eq(session, g_clipboard, destination);
}

void ClearEqClipboard() {
    g_clipboard = kEmptyEqClipboard;
}

}  // namespace dsptune
