// Mode-file load: the check and the load agree, a refused file leaves the image untouched, and an
// accepted one decodes, as `decode` prints it, to text and to JSON.
#include "core/state/mode_file.h"
#include "cli/decode_document.h"
#include "core/state/session.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace dsptune;
    const std::string& path = fuzz::WriteInputFile({data, size}, "mode");
    Session session;
    const Image before = session.device.image;
    const ModeFileResult checked = CheckModeFile(path);
    const auto loaded = LoadModeFile(session, path);
    FUZZ_CHECK(bool(checked) == bool(loaded));
    if (!loaded) {
        FUZZ_CHECK(checked.failure() == loaded.failure());
        FUZZ_CHECK(session.device.image == before);
        return 0;
    }
    FUZZ_CHECK(size == kModeFileSize);
    const cli::Node document = cli::DecodeDocument(session, *loaded);
    FUZZ_CHECK(!document.ToText().empty());
    const std::string json = document.ToJson();
    FUZZ_CHECK(json.starts_with('{') && json.find_last_not_of('\n') == json.rfind('}'));
    return 0;
}
