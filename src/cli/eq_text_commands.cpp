// dsptune-cli import-eq FILTERS.txt SET [--into FILE.mode | CONNECTION] and export-eq FILE.mode SET: an
// EQ set's bands as filter text, in the format room-measurement programs export.
#include <algorithm>
#include <cstdio>

#include "cli/command.h"
#include "cli/device_command.h"
#include "cli/eq_set_argument.h"
#include "cli/file_errors.h"
#include "core/dsp/eq_sets.h"
#include "core/dsp/response.h"
#include "core/eq/filter_text.h"
#include "core/state/mode_file.h"
#include "core/state/regular_file.h"
#include "core/state/session.h"
#include "texts/file_text.h"
#include "texts/filter_text_text.h"

namespace dsptune::cli {

namespace {

constexpr int kEnglish = 1;
// A filter text longer than this is no export of a measurement program.
constexpr size_t kFilterTextLimit = 1 << 20;

// Reads the filter text at path into text; returns why it could not be read, or nothing.
std::string ReadFilterFile(const std::string& path, std::string& text) {
    const FileRead read = ReadRegularFile(path, kFilterTextLimit + 1);
    if (read.type != FileType::kRegular)
        return "cannot read " + path + ": it is " + FileTypeArticle(read.type) + ", not a filter text";
    if (read.openError) return "cannot open " + path + ": " + SystemErrorText(read.openError);
    if (read.readError) return "cannot read " + path + ": " + SystemErrorText(read.readError);
    if (read.bytes.size() > kFilterTextLimit)
        return "cannot read " + path + ": larger than 1 MiB, not a filter text";
    text.assign(read.bytes.begin(), read.bytes.end());
    return {};
}

// Reads the text into the set of the session's EQ block; prints the warnings on console.
Expected<EqImport, std::string> ImportInto(const Session& session, const std::string& text, int set,
                                           Console& console) {
    const std::vector<EqBandRecord> current = ReadSetRecords(session.device.eqBlock, set);
    const auto parsed = ParseFilterText(text, set, current);
    if (!parsed) return FilterTextNoteText(parsed.failure(), kEnglish);
    for (const FilterTextNote& warning : parsed->warnings)
        console.Note("warning: " + FilterTextNoteText(warning, kEnglish));
    return *parsed;
}

// Takes "--into FILE" out of args; false with an error when --into has no value.
bool TakeInto(Args& args, std::string& into, std::string& error) {
    const auto found = std::find(args.begin(), args.end(), "--into");
    if (found == args.end()) return true;
    if (found + 1 == args.end()) {
        error = "--into needs a FILE.mode";
        return false;
    }
    into = *(found + 1);
    args.erase(found, found + 2);
    return true;
}

int ImportIntoModeFile(const std::string& text, int set, const std::string& path) {
    StandardConsole console;
    Session session;
    const auto loaded = LoadModeFile(session, path);
    if (!loaded) return Fail(FileErrorText(loaded.failure()));
    session.device.identity = *loaded;  // the file keeps its own header
    const auto import = ImportInto(session, text, set, console);
    if (!import) return Fail("import-eq: " + import.failure());
    CommitEqImport(session, *import);
    const ModeFileResult saved = SaveModeFile(session.device, path);
    return saved ? 0 : Fail(FileErrorText(saved.failure()));
}

}  // namespace

int RunImportEq(const Args& args) {
    Args rest = args;
    std::string into, error;
    if (!TakeInto(rest, into, error)) return UsageFail("import-eq: " + error);
    ConnectionOptions options;
    if (auto bad = TakeConnectionOptions(rest, options)) return UsageFail("import-eq: " + *bad);
    if (rest.size() != 2) return UsageFail("import-eq: expected FILTERS.txt and SET (try --help)");
    const auto set = ParseEqSetArgument(rest[1]);
    if (!set) return UsageFail("import-eq: " + set.failure());
    std::string text;
    if (const std::string bad = ReadFilterFile(rest[0], text); !bad.empty()) return Fail("import-eq: " + bad);

    if (!into.empty()) return ImportIntoModeFile(text, *set, into);

    // The text is read against the factory bands first, so a bad file fails before connecting.
    Session factory;
    if (const auto checked = ParseFilterText(text, *set, ReadSetRecords(factory.device.eqBlock, *set));
        !checked)
        return Fail("import-eq: " + FilterTextNoteText(checked.failure(), kEnglish));
    return OnDevice(options, FirstStep::kFullRead, [&](DeviceSession& session) {
        const auto import = ImportInto(session.core(), text, *set, session.console());
        if (!import) return session.console().Fail("import-eq: " + import.failure());
        CommitEqImport(session.core(), *import);
        return AwaitWrites(session);
    });
}

int RunExportEq(const Args& args) {
    if (args.size() != 2) return UsageFail("export-eq: expected FILE.mode and SET (try --help)");
    const auto set = ParseEqSetArgument(args[1]);
    if (!set) return UsageFail("export-eq: " + set.failure());
    Session session;
    if (const auto loaded = LoadModeFile(session, args[0]); !loaded)
        return Fail(FileErrorText(loaded.failure()));
    const auto text = FormatFilterText(*set, ReadSetRecords(session.device.eqBlock, *set));
    if (!text) return Fail("export-eq: " + FilterTextNoteText(text.failure(), kEnglish));
    std::fwrite(text->data(), 1, text->size(), stdout);
    return 0;
}

}  // namespace dsptune::cli
