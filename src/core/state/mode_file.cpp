#include "core/state/mode_file.h"

#include <algorithm>
#include <vector>

#include "core/state/decode_image.h"
#include "core/state/image_walk.h"
#include "core/state/model_rule.h"
#include "core/state/session.h"

namespace dsptune {
namespace {

uint32_t LittleEndian32(const uint8_t* bytes) {
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

// Where the DSP records of bytes of a whole mode file's length stop walking; a parameter set only when
// they end exactly at the end of the image, or the processor would be given records it cannot take apart.
size_t DspRecordsEndIn(const std::vector<uint8_t>& bytes) {
    Image image;
    std::copy_n(bytes.begin() + kIdentitySize, kImageSize, image.begin());
    return DspRecordsEnd(image);
}

// The whole file when it can be loaded; otherwise why not.
Expected<std::vector<uint8_t>, ModeFileError> ReadLoadableModeFile(const std::string& path) {
    using Kind = ModeFileError::Kind;
    // One byte more than a mode file shows a longer file.
    FileRead file = ReadRegularFile(path, kModeFileSize + 1);
    if (file.type != FileType::kRegular)
        return ModeFileError{.kind = Kind::kNotAModeFile, .path = path, .type = file.type};
    if (file.openError)
        return ModeFileError{.kind = Kind::kCannotOpen, .path = path, .systemError = file.openError};
    if (file.readError)
        return ModeFileError{.kind = Kind::kReadFailed, .path = path, .systemError = file.readError};
    std::vector<uint8_t>& bytes = file.bytes;

    if (bytes.size() >= 4 && LittleEndian32(bytes.data()) != kSupportedProtocol)
        return ModeFileError{.kind = Kind::kVersion, .path = path};
    // A short file would leave a mixture of two parameter sets in the image: refuse it whole.
    if (bytes.size() < kModeFileSize)
        return ModeFileError{.kind = Kind::kTruncated, .path = path, .size = bytes.size()};
    if (bytes.size() > kModeFileSize)
        return ModeFileError{
            .kind = Kind::kTooLong, .path = path, .size = std::max<uintmax_t>(file.size, bytes.size())};
    if (const size_t end = DspRecordsEndIn(bytes); end != kImageSize)
        return ModeFileError{.kind = Kind::kDamaged, .path = path, .size = bytes.size(), .offset = end};
    return std::move(bytes);
}

}  // namespace

ModeFileResult CheckModeFile(const std::string& path) {
    const auto loaded = ReadLoadableModeFile(path);
    if (!loaded) return loaded.failure();
    return {};
}

Expected<IdentityRecord, ModeFileError> LoadModeFile(Session& session, const std::string& path) {
    const auto loaded = ReadLoadableModeFile(path);
    if (!loaded) return loaded.failure();
    const std::vector<uint8_t>& bytes = *loaded;
    IdentityRecord header;
    std::copy_n(bytes.begin(), kIdentitySize, header.bytes.begin());
    DeviceState& device = session.device;
    std::copy_n(bytes.begin() + kIdentitySize, kImageSize, device.image.begin());
    ApplyModelRule(device);
    DecodeImage(session);
    return header;
}

ModeFileResult SaveModeFile(DeviceState& device, const std::string& path) {
    // Identity, then the image with the EQ block in its place.
    std::vector<uint8_t> bytes(device.identity.bytes.begin(), device.identity.bytes.end());
    bytes.insert(bytes.end(), device.eqBlock.begin(), device.eqBlock.end());
    bytes.insert(bytes.end(), device.image.begin() + kEqBlockSize, device.image.end());

    const FileWrite written = ReplaceRegularFile(path, bytes);
    using Kind = ModeFileError::Kind;
    if (written.type != FileType::kRegular)
        return ModeFileError{.kind = Kind::kNotRegular, .path = path, .type = written.type};
    if (written.error)
        return ModeFileError{.kind = written.writeProtected ? Kind::kWriteProtected : Kind::kWriteFailed,
                             .path = path,
                             .systemError = written.error};
    std::copy_n(device.eqBlock.begin(), kEqBlockSize, device.image.begin());
    return {};
}

}  // namespace dsptune
