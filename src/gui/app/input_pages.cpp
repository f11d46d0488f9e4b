/*
 * Hands the shared editor registry one factory for each of two page kinds; a factory builds a new
 * page from the session, argument and parent it is given.
 */
#include "gui/app/input_pages.h"

#include "gui/inputs/dialog_efx.h"
#include "gui/inputs/dialog_music.h"
#include "gui/shared/editor_page.h"

namespace dsptune {

void RegisterInputPages() {
    RegisterEditorPage(kEditorChannel, [](Session& session, int argument, QWidget* parent) -> CEditorPage* {
        return new CDialogMusic(session, argument, parent);
    });
    RegisterEditorPage(kEditorEffect, [](Session& session, int argument, QWidget* parent) -> CEditorPage* {
        return new CDialogEfx(session, argument, parent);
    });
}

}  // namespace dsptune
