#pragma once
// The program-wide EQ clipboard behind "Copy EQ" / "Paste EQ" on every page: the EQ set last copied,
// -1 until the first copy.
namespace dsptune {

class Session;

inline constexpr int kEmptyEqClipboard = -1;

int EqClipboard();
// "Copy EQ": remembers the set.
void CopyEqToClipboard(int set);
// "Paste EQ": copies the remembered set's bands over the destination's in the session (copy_eq, which also
// sends the destination again). False, with nothing copied, while the clipboard is empty.
bool PasteEqFromClipboard(Session& session, int destination);
// Back to empty (tests).
void ClearEqClipboard();

}  // namespace dsptune
