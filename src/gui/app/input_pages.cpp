#include "gui/app/input_pages.h"

#include "gui/inputs/dialog_efx.h"
#include "gui/inputs/dialog_music.h"
#include "gui/shared/editor_page.h"

namespace dsptune {

void RegisterInputPages() {
    RegisterEditorPage(kEditorChannel, [](int argument, QWidget* parent) -> CEditorPage* {
        return new CDialogMusic(argument, parent);
    });
    RegisterEditorPage(kEditorEffect, [](int argument, QWidget* parent) -> CEditorPage* {
        return new CDialogEfx(argument, parent);
    });
}

}  // namespace dsptune
