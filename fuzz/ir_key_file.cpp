// An IR key file (the input) of a plug folder: the keys the list reads and the names looked up by index
// agree, and renaming the first key saves a file that reads back as the same keys with that one renamed.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/plugs/ir_key_file.h"
#include "fuzz/fuzz_support.h"

namespace {

using namespace dsptune;
namespace fs = std::filesystem;

constexpr int kNode = 7;
// Text the file must escape.
constexpr char kNewName[] = "Key \"1\" & <2>\t'3'";

// The run's plug folder, removed at exit.
const fs::path kFolder = fs::temp_directory_path() / ("dsptune-fuzz-ir-" + std::to_string(getpid()));

// The plug folder, its file of kNode a link to the input's memory file (a save replaces the link).
const fs::path& FolderHolding(std::span<const uint8_t> input) {
    static const fs::path& folder = []() -> const fs::path& {
        fs::create_directories(kFolder);
        std::atexit([] {
            std::error_code error;
            fs::remove_all(kFolder, error);
        });
        return kFolder;
    }();
    const std::string& file = fuzz::WriteInputFile(input, "xml");
    std::error_code error;
    fs::remove(IrKeyFilePath(folder, kNode), error);
    fs::create_symlink(file, IrKeyFilePath(folder, kNode), error);
    if (error) fuzz::PropertyFailed("the key file can be linked", __FILE__, __LINE__);
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path& folder = FolderHolding({data, size});
    std::vector<IrKey> keys = ReadIrKeys(folder, kNode);
    for (size_t i = 0; i < keys.size(); ++i) {
        const auto first =
            std::find_if(keys.begin(), keys.end(), [&](const IrKey& k) { return k.index == keys[i].index; });
        FUZZ_CHECK(IrKeyName(folder, kNode, keys[i].index) == first->name);
    }
    if (keys.empty()) return 0;
    FUZZ_CHECK(SetIrKeyName(folder, kNode, keys[0].index, kNewName));
    keys[0].name = kNewName;
    FUZZ_CHECK(ReadIrKeys(folder, kNode) == keys);
    return 0;
}
