#include "gui/inputs/input_pages.h"

#include <QPointer>

#include "gui/app/editor_page.h"
#include "gui/app/tuner_view.h"
#include "gui/inputs/dialog_efx.h"
#include "gui/inputs/dialog_music.h"

namespace dsptune {

namespace {

// A page asks the view that hosts it (its parent) for another page; the request is dropped once the
// view is gone or when the page lives elsewhere.
CDialogEfx::ShowEditorRequest HostOf(QWidget* parent) {
    QPointer<CTunerView> view = qobject_cast<CTunerView*>(parent);
    return [view](int kind, int argument) {
        if (view) view->ShowEditor(kind, argument);
    };
}

}  // namespace

void RegisterInputPages() {
    RegisterEditorPage(kEditorChannel, [](int argument, QWidget* parent) -> CEditorPage* {
        return new CDialogMusic(argument, parent);
    });
    RegisterEditorPage(kEditorEffect, [](int argument, QWidget* parent) -> CEditorPage* {
        return new CDialogEfx(argument, HostOf(parent), parent);
    });
}

}  // namespace dsptune
