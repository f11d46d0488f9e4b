#pragma once
// The processors present on USB: every enumerated HID interface with the processor's vendor and
// product ids, with its strings and whether this user may open it.
#include <optional>
#include <string>
#include <vector>

#include "core/link/hid_backend.h"

namespace dsptune {

struct ListedProcessor {
    std::string path;
    HidStrings strings;
    bool accessible = true;
    int openError = 0;  // errno of the failed open when not accessible (EACCES ...), 0 when unknown
};

// Opens each interface to learn its ids, as a connect does, and closes it again; nullopt when the
// enumeration failed.
std::optional<std::vector<ListedProcessor>> ListProcessors(HidBackend& backend);

}  // namespace dsptune
