#include "gui/app/output_pages.h"

#include "gui/output/dialog_ssvc.h"
#include "gui/shared/editor_page.h"

namespace dsptune {

void RegisterOutputPages() {
    RegisterEditorPage(kEditorSpeakers, [](Session& session, int, QWidget* parent) -> CEditorPage* {
        return new CSSVCDlg(session, parent);
    });
}

}  // namespace dsptune
