// A parameter image from outside (bytes 0..3517 of the input, the rest the connected model's name)
// through the model rule and the decoding every read and load runs.
#include <string>

#include "core/state/decode_image.h"
#include "core/state/model_rule.h"
#include "core/state/session.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace dsptune;
    if (size < kImageSize) return 0;
    Session session;
    DeviceState& device = session.device;
    std::copy_n(data, kImageSize, device.image.begin());
    const std::string model(reinterpret_cast<const char*>(data) + kImageSize, size - kImageSize);
    device.identity.setModelName(model);
    ApplyModelRule(device);
    // The rule leaves an allowed source alone and puts the model's replacement for any other.
    const uint8_t source = device.image[kInputSourceByte];
    if (const ModelSourceRule* rule = FindModelSourceRule(device.identity.modelName()))
        FUZZ_CHECK(rule->Allows(source) && (source == data[kInputSourceByte] || source == rule->replacement));
    else
        FUZZ_CHECK(source == data[kInputSourceByte]);
    DecodeImage(session);
    FUZZ_CHECK(std::equal(device.image.begin(), device.image.begin() + kLocateByteOffset + 1,
                          device.eqBlock.begin()));
    return 0;
}
