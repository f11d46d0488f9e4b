#include <windows.h>

#include <filesystem>
#include <random>
#include <string>

#include "core/platform/utf8_path.h"
#include "core/state/regular_file.h"

namespace dsptune {
namespace {

namespace fs = std::filesystem;

constexpr int kTemporaryNameAttempts = 100;

// Owns an open file handle.
class Handle {
  public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() {
        if (valid()) ::CloseHandle(handle_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    // Closes now; the error of a failed close, otherwise 0.
    DWORD Close() {
        const BOOL closed = ::CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
        return closed ? 0 : ::GetLastError();
    }

  private:
    HANDLE handle_;
};

// Opens what path names without reading or changing it; directories too. Links are followed.
HANDLE OpenToInspect(const fs::path& path, DWORD access) {
    return ::CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

FileType TypeOf(HANDLE file, DWORD attributes) {
    switch (::GetFileType(file)) {
        case FILE_TYPE_DISK:
            return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? FileType::kDirectory : FileType::kRegular;
        case FILE_TYPE_CHAR:
            return FileType::kCharacterDevice;
        case FILE_TYPE_PIPE:
            return FileType::kFifo;
        default:
            return FileType::kOther;
    }
}

// The open file's type, attributes and size; false when they cannot be read (GetLastError).
bool Inspect(HANDLE file, FileType& type, DWORD& attributes, uintmax_t& size) {
    BY_HANDLE_FILE_INFORMATION information{};
    attributes = 0;
    size = 0;
    if (::GetFileType(file) == FILE_TYPE_DISK) {
        if (!::GetFileInformationByHandle(file, &information)) return false;
        attributes = information.dwFileAttributes;
        size = (uintmax_t(information.nFileSizeHigh) << 32) | information.nFileSizeLow;
    }
    type = TypeOf(file, attributes);
    return true;
}

// The path of the file an open handle is on, with every link resolved.
bool FinalPath(HANDLE file, fs::path& path) {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetFinalPathNameByHandleW(file, buffer.data(), DWORD(buffer.size()), 0);
        if (length == 0) return false;
        if (length < buffer.size()) {
            buffer.resize(length);
            path = buffer;
            return true;
        }
        buffer.resize(length);
    }
}

// Creates a new file of a random name in folder; never opens anything that is already there.
DWORD CreateTemporary(const fs::path& folder, fs::path& temporary, HANDLE& file) {
    std::random_device random;
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        wchar_t name[32];
        std::swprintf(name, 32, L".dsptune-%08x%08x.tmp", unsigned(random()), unsigned(random()));
        temporary = folder / name;
        file = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                             nullptr);
        if (file != INVALID_HANDLE_VALUE) return 0;
        if (const DWORD error = ::GetLastError(); error != ERROR_FILE_EXISTS) return error;
    }
    return ERROR_FILE_EXISTS;
}

DWORD WriteAll(HANDLE file, std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr)) return ::GetLastError();
        if (written == 0) return ERROR_WRITE_FAULT;
        bytes = bytes.subspan(written);
    }
    return 0;
}

// Puts the written temporary in the target's place: ReplaceFileW keeps an existing target's
// attributes and security; a new target is moved into place.
DWORD PutInPlace(const fs::path& temporary, const fs::path& target, bool exists) {
    const BOOL done = exists ? ::ReplaceFileW(target.c_str(), temporary.c_str(), nullptr,
                                              REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
                             : ::MoveFileExW(temporary.c_str(), target.c_str(),
                                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    return done ? 0 : ::GetLastError();
}

}  // namespace

FileRead ReadRegularFile(const std::string& path, size_t limit) {
    FileRead result;
    Handle file(OpenToInspect(PathFromUtf8(path), GENERIC_READ));
    DWORD attributes = 0;
    if (!file.valid() || !Inspect(file.get(), result.type, attributes, result.size)) {
        result.openError = int(::GetLastError());
        return result;
    }
    if (result.type != FileType::kRegular) return result;

    result.bytes.resize(limit);
    size_t filled = 0;
    while (filled < limit) {
        DWORD got = 0;
        if (!::ReadFile(file.get(), result.bytes.data() + filled, DWORD(limit - filled), &got, nullptr))
            result.readError = int(::GetLastError());
        if (got == 0) break;
        filled += got;
    }
    result.bytes.resize(filled);
    return result;
}

FileWrite ReplaceRegularFile(const std::string& path, std::span<const uint8_t> bytes) {
    fs::path target = PathFromUtf8(path);
    bool exists = false;
    if (Handle existing(OpenToInspect(target, 0)); existing.valid()) {
        exists = true;
        FileType type = FileType::kRegular;
        DWORD attributes = 0;
        uintmax_t size = 0;
        if (!Inspect(existing.get(), type, attributes, size) || !FinalPath(existing.get(), target))
            return {int(::GetLastError())};
        if (type != FileType::kRegular) return {0, type};
        if (attributes & FILE_ATTRIBUTE_READONLY) return {ERROR_ACCESS_DENIED, FileType::kRegular, true};
    } else if (const DWORD error = ::GetLastError();
               error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) {
        return {int(error)};
    }
    if (exists) {
        // May this process write it? Opening for writing without truncating changes nothing.
        Handle writable(::CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!writable.valid()) return {int(::GetLastError()), FileType::kRegular, true};
    }

    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(L".");
    fs::path temporary;
    HANDLE created = INVALID_HANDLE_VALUE;
    if (const DWORD error = CreateTemporary(folder, temporary, created)) return {int(error)};
    Handle file(created);
    DWORD error = WriteAll(file.get(), bytes);
    if (!error && !::FlushFileBuffers(file.get())) error = ::GetLastError();
    if (const DWORD closed = file.Close(); !error) error = closed;
    if (!error) error = PutInPlace(temporary, target, exists);
    if (error) {
        ::DeleteFileW(temporary.c_str());
        return {int(error)};
    }
    return {};
}

}  // namespace dsptune
