#include "core/state/mode_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "core/state/decode_image.h"
#include "core/state/model_rule.h"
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

// The error code of an existing target that may not be written (read-only, or not open for writing by
// this process), 0 otherwise. Checked first: renaming the finished file over the target would go
// around the protection.
int WriteProtection(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) return 0;
    constexpr fs::perms kWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    if ((status.permissions() & kWrite) == fs::perms::none) return EACCES;
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "r+b");  // opens without changing the file
    if (!file) return errno ? errno : EACCES;
    std::fclose(file);
    return 0;
}

uint32_t LittleEndian32(const uint8_t* bytes) {
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

// The whole file when it can be loaded; otherwise nothing, with *error set as LoadModeFile describes.
std::optional<std::vector<uint8_t>> ReadLoadableModeFile(const std::string& path, std::string* error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        SetError(error, Format(kOpenError, path));
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(kModeFileSize);
    file.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    bytes.resize(size_t(file.gcount()));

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
    return bytes;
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
    if (const int code = WriteProtection(path)) {
        SetError(error, Format(kWriteError, path, code));
        return 0;
    }
    const std::string temporary = path + ".part";
    errno = 0;
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    if (!file) {
        SetError(error, Format(kWriteError, path, errno ? errno : EACCES));
        return 0;
    }
    std::copy_n(device.eqBlock.begin(), kEqBlockSize, device.image.begin());
    file.write(reinterpret_cast<const char*>(device.identity.bytes.data()), kIdentitySize);
    file.write(reinterpret_cast<const char*>(device.image.data()), kImageSize);
    file.close();
    // std::filesystem::rename replaces an existing file on every platform.
    std::error_code renamed;
    if (file) std::filesystem::rename(temporary, path, renamed);
    if (!file || renamed) {
        const int code = renamed ? renamed.value() : errno ? errno : EIO;
        std::remove(temporary.c_str());
        SetError(error, Format(kWriteError, path, code));
        return 0;
    }
    return 1;
}

}  // namespace dsptune
