#include "core/state/mode_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "core/state/decode_image.h"
#include "core/state/image_walk.h"
#include "core/state/model_rule.h"
#include "core/state/regular_file.h"
#include "core/state/session.h"

namespace dsptune {
namespace {

std::string Format(const char* format, const std::string& path, int code = 0) {
    char text[4096];
    if (code)
        std::snprintf(text, sizeof text, format, code, path.c_str());
    else
        std::snprintf(text, sizeof text, format, path.c_str());
    return text;
}

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

constexpr const char* kOpenError = "Can't write to file:\n%s\nProbaby it is write protected.";
constexpr const char* kWriteError = "Errcode=%d,Can't write to file:\n%s\nProbaby it is write protected.";

uint32_t LittleEndian32(const uint8_t* bytes) {
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

// Why bytes of a whole mode file's length cannot be a parameter set, or nothing: the DSP records must
// walk to the end of the image exactly, or the processor would be given records it cannot take apart.
std::optional<std::string> DamagedRecords(const std::vector<uint8_t>& bytes, const std::string& path) {
    Image image;
    std::copy_n(bytes.begin() + kIdentitySize, kImageSize, image.begin());
    const size_t end = DspRecordsEnd(image);
    if (end == kImageSize) return std::nullopt;
    return "Mode file is damaged: its parameter records break at image offset " + std::to_string(end) +
           " (file byte " + std::to_string(kIdentitySize + end) + "): " + path;
}

// The whole file when it can be loaded; otherwise nothing, with *error set as LoadModeFile describes.
std::optional<std::vector<uint8_t>> ReadLoadableModeFile(const std::string& path, std::string* error) {
    // One byte more than a mode file shows a longer file.
    FileRead file = ReadRegularFile(path, kModeFileSize + 1);
    if (file.kind) {
        SetError(error, "Can't load " + path + ": it is " + file.kind + ", not a mode file");
        return std::nullopt;
    }
    if (file.openError) {
        SetError(error, Format(kOpenError, path));
        return std::nullopt;
    }
    if (file.readError) {
        SetError(error, "Can't read " + path + ": " + std::strerror(file.readError));
        return std::nullopt;
    }
    std::vector<uint8_t>& bytes = file.bytes;

    if (bytes.size() >= 4 && LittleEndian32(bytes.data()) != kSupportedProtocol) {
        SetError(error, "");
        return std::nullopt;
    }
    // A short file would leave a mixture of two parameter sets in the image: refuse it whole.
    if (bytes.size() < kModeFileSize) {
        SetError(error, "Mode file is truncated: " + std::to_string(bytes.size()) + " of " +
                            std::to_string(kModeFileSize) + " bytes:\n" + path);
        return std::nullopt;
    }
    if (bytes.size() > kModeFileSize) {
        const uintmax_t size = std::max<uintmax_t>(file.size, bytes.size());
        SetError(error, "Mode file is too long: " + std::to_string(size) + " bytes, a mode file has " +
                            std::to_string(kModeFileSize) + ": " + path);
        return std::nullopt;
    }
    if (std::optional<std::string> damage = DamagedRecords(bytes, path)) {
        SetError(error, std::move(*damage));
        return std::nullopt;
    }
    return std::move(bytes);
}

}  // namespace

bool CheckModeFile(const std::string& path, std::string* error) {
    return ReadLoadableModeFile(path, error).has_value();
}

int LoadModeFile(Session& session, const std::string& path, std::string* error, IdentityRecord* header) {
    const std::optional<std::vector<uint8_t>> loaded = ReadLoadableModeFile(path, error);
    if (!loaded) return 0;
    const std::vector<uint8_t>& bytes = *loaded;
    if (header) std::copy_n(bytes.begin(), kIdentitySize, header->bytes.begin());
    DeviceState& device = session.device;
    std::copy_n(bytes.begin() + kIdentitySize, kImageSize, device.image.begin());
    ApplyModelRule(device);
    DecodeImage(session);
    return 1;
}

int SaveModeFile(DeviceState& device, const std::string& path, std::string* error) {
    // Identity, then the image with the EQ block in its place.
    std::vector<uint8_t> bytes(device.identity.bytes.begin(), device.identity.bytes.end());
    bytes.insert(bytes.end(), device.eqBlock.begin(), device.eqBlock.end());
    bytes.insert(bytes.end(), device.image.begin() + kEqBlockSize, device.image.end());

    const FileWrite written = ReplaceRegularFile(path, bytes);
    if (written.kind) {
        SetError(error, "Can't save over " + path + ": it is " + written.kind + ", not a regular file");
        return 0;
    }
    if (written.error) {
        SetError(error, Format(kWriteError, path, written.error));
        return 0;
    }
    std::copy_n(device.eqBlock.begin(), kEqBlockSize, device.image.begin());
    return 1;
}

}  // namespace dsptune
