// The EQ editor's filter-text import and export: the shown set's bands to and from the text that
// room-measurement programs export. Imported bands go out through the editor's band sender, as any
// edit of the set does (the output page's linked channels included).
#include <QFile>
#include <QMessageBox>
#include <QStringList>
#include <cstring>

#include "core/dsp/response.h"
#include "core/eq/filter_text.h"
#include "core/state/regular_file.h"
#include "core/state/session.h"
#include "gui/eq/eq_editor.h"
#include "gui/shared/language.h"
#include "gui/shared/user_prompts.h"
#include "texts/file_text.h"
#include "texts/filter_text_text.h"

namespace dsptune {

namespace {

// In bytes: 1048576, the 1 MiB named in kTooLarge.
constexpr qint64 kFilterTextLimit = 1 << 20;

constexpr TextPair kImportTitle{"导入滤波器", "Import filters"};
constexpr TextPair kExportTitle{"导出滤波器", "Export filters"};
constexpr TextPair kCannotRead{"无法读取 %1: %2", "Can't read %1: %2"};
constexpr TextPair kTooLarge{"%1 大于 1 MiB, 不是滤波器文本", "%1 is larger than 1 MiB, not a filter text"};
constexpr TextPair kCannotWrite{"无法保存 %1: %2", "Can't save %1: %2"};

// Indexes the pair directly, so the language must be 0 or 1.
QString Pick(const TextPair& text, int language) {
    return QString::fromUtf8(text[size_t(language)]);
}

QString NoteText(const FilterTextNote& note, int language) {
    return QString::fromStdString(FilterTextNoteText(note, language));
}

}  // namespace

void CEqEditor::PanelImportFilters() {
    // An empty path means no file was chosen, and the command ends without a message.
    if (const QString path = ChooseFilterTextFile(page_, false); !path.isEmpty()) ImportFilterText(path);
}

void CEqEditor::PanelExportFilters() {
    if (const QString path = ChooseFilterTextFile(page_, true); !path.isEmpty()) ExportFilterText(path);
}

// The file is read, measured and parsed in full before the first band is stored, so each failure
// returns with the set unchanged. Warnings are different: they are shown after the bands have been
// applied.
void CEqEditor::ImportFilterText(const QString& path) {
    const QString title = Pick(kImportTitle, language_);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return void(Prompt(page_, Pick(kCannotRead, language_).arg(path, file.errorString()), title,
                           QMessageBox::Warning));
    // Asking for one byte more than the limit tells a file of exactly 1 MiB, which is accepted,
    // from a larger one, without loading the rest.
    const QByteArray text = file.read(kFilterTextLimit + 1);
    if (text.size() > kFilterTextLimit)
        return void(Prompt(page_, Pick(kTooLarge, language_).arg(path), title, QMessageBox::Warning));

    const int set = bands_.Set();
    // The length is passed explicitly, so a zero byte in the file doesn't cut the text short.
    const auto import = ParseFilterText(std::string_view(text.constData(), size_t(text.size())), set,
                                        ReadSetRecords(session_.device.eqBlock, set));
    if (!import)
        return void(Prompt(page_, NoteText(import.failure(), language_), title, QMessageBox::Warning));

    for (size_t b = 0; b < import->bands.size(); ++b) {
        // Commit gets only the band's index, so the record must already be in bands_. One record
        // is stored at a time, so a composite's sections take their own entries.
        bands_.Store(int(b), std::span(&import->bands[b], 1));
        Commit(int(b));
    }
    // Reloads once after the last commit, so the display is read back from the EQ block.
    ReloadEqEditor();
    if (import->warnings.empty()) return;
    QStringList lines;
    for (const FilterTextNote& warning : import->warnings) lines << NoteText(warning, language_);
    Prompt(page_, lines.join('\n'), title, QMessageBox::Information);
}

void CEqEditor::ExportFilterText(const QString& path) {
    const QString title = Pick(kExportTitle, language_);
    const int set = bands_.Set();
    // Exports the EQ block's records, not the rounded texts of the list or edits.
    const auto text = FormatFilterText(set, ReadSetRecords(session_.device.eqBlock, set));
    if (!text) return void(Prompt(page_, NoteText(text.failure(), language_), title, QMessageBox::Warning));
    const FileWrite written = ReplaceRegularFile(
        path.toStdString(), std::span(reinterpret_cast<const uint8_t*>(text->data()), text->size()));
    // Success needs both a regular file as target and no error number.
    if (written.type == FileType::kRegular && !written.error) return;
    const QString reason = written.type != FileType::kRegular
                               ? QString::fromUtf8(FileTypeArticle(written.type))
                               : QString::fromLocal8Bit(std::strerror(written.error));
    // The two-argument form of arg fills both places in one pass, so a "%2" inside the path is
    // left as it is.
    Prompt(page_, Pick(kCannotWrite, language_).arg(path, reason), title, QMessageBox::Warning);
}

}  // namespace dsptune
