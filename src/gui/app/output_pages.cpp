/*
 * Registers the factories of the output, record and speaker pages and installs the store behind
 * the output channels' link flags. The store translates between ChannelLinks and the raw bytes of
 * the shared option value: reading parses them, writing replaces them and then saves.
 */
#include "gui/app/output_pages.h"

#include <QByteArray>

#include "gui/app/app_settings.h"
#include "gui/shared/user_prompts.h"
#include "gui/output/dialog_output.h"
#include "gui/output/dialog_rec.h"
#include "gui/output/dialog_ssvc.h"
#include "gui/shared/editor_page.h"
#include "gui/shared/output_link_store.h"

namespace dsptune {
namespace {

// The link flags are the first three bytes of "QtOption".
class QtOptionLinks : public OutputLinkStore {
  public:
    ChannelLinks Read() const override {
        const QByteArray& option = QtOption();
        // The span views the option's own bytes without copying them.
        return ChannelLinks::FromOption(
            std::span(reinterpret_cast<const uint8_t*>(option.constData()), size_t(option.size())));
    }
    bool Write(const ChannelLinks& links) override {
        const auto bytes = links.ToOption();
        // The value in memory is replaced before it is saved; the result returned tells only how
        // the saving went.
        QtOption() = QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
        return StoreQtOption();
    }
};

}  // namespace

void RegisterOutputPages() {
    // Static because the store is installed by pointer and must outlive this call.
    static QtOptionLinks links;
    InstallOutputLinkStore(&links);
    RegisterEditorPage(kEditorOutput, [](Session& session, int argument, QWidget* parent) -> CEditorPage* {
        auto* page = new CDialogOutput(session, argument, parent);
        // The page asks its questions through this callback, with itself as the owner of the box.
        page->setQuestion([page](const QString& text) { return AskYesNo(page, text, QString()); });
        return page;
    });
    RegisterEditorPage(kEditorRecord, [](Session& session, int, QWidget* parent) -> CEditorPage* {
        return new CDialogRec(session, parent);
    });
    RegisterEditorPage(kEditorSpeakers, [](Session& session, int, QWidget* parent) -> CEditorPage* {
        return new CSSVCDlg(session, parent);
    });
}

}  // namespace dsptune
