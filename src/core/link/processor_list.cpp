/*
 * Opens each enumerated path in turn and keeps those whose ids match; a path that will not open is
 * kept only when the backend still reports it as a processor.
 */
#include "core/link/processor_list.h"

namespace dsptune {

std::optional<std::vector<ListedProcessor>> ListProcessors(HidBackend& backend) {
    const std::optional<std::vector<std::string>> paths = backend.Enumerate();
    // Keeps a failed enumeration distinct from an empty list, which means none was found.
    if (!paths) return std::nullopt;
    std::vector<ListedProcessor> processors;
    for (const std::string& path : *paths) {
        if (std::unique_ptr<HidDevice> device = backend.Open(path)) {
            const std::optional<HidAttributes> attributes = device->Attributes();
            // The attributes are held by value, so the device can be closed before they are
            // compared.
            device->Close();
            if (attributes && attributes->vendorId == kProcessorVendorId &&
                attributes->productId == kProcessorProductId)
                processors.push_back({path, backend.Strings(path)});
        } else if (const HidOpenFailure why = backend.OpenFailure(path); why.processor) {
            processors.push_back({path, backend.Strings(path), false, why.systemError});
        }
    }
    return processors;
}

}  // namespace dsptune
