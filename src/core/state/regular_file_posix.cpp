#include "core/state/regular_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>

namespace dsptune {
namespace {

namespace fs = std::filesystem;

constexpr int kMaxLinkHops = 40;
constexpr int kTemporaryNameAttempts = 100;

FileType TypeOf(mode_t mode) {
    if (S_ISREG(mode)) return FileType::kRegular;
    if (S_ISDIR(mode)) return FileType::kDirectory;
    if (S_ISFIFO(mode)) return FileType::kFifo;
    if (S_ISCHR(mode)) return FileType::kCharacterDevice;
    if (S_ISBLK(mode)) return FileType::kBlockDevice;
    if (S_ISSOCK(mode)) return FileType::kSocket;
    return FileType::kOther;
}

// Owns an open file descriptor.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    // Closes now; the errno of a failed close, otherwise 0.
    int Close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }

  private:
    int fd_;
};

// Follows symbolic links from path to the file they end at, which need not exist yet. Returns the
// errno of a failed step, otherwise 0.
int ResolveLinks(fs::path& path) {
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0) return errno == ENOENT ? 0 : errno;
        if (!S_ISLNK(status.st_mode)) return 0;
        char target[PATH_MAX];
        const ssize_t length = ::readlink(path.c_str(), target, sizeof target);
        if (length < 0) return errno;
        if (size_t(length) == sizeof target) return ENAMETOOLONG;
        // A relative target is relative to the link's folder; an absolute one replaces the path.
        path = path.parent_path() / fs::path(std::string(target, size_t(length)));
    }
    return ELOOP;
}

// EACCES when the file's write bits are all clear or this process may not open it for writing, 0
// otherwise. Renaming a new file over it would go around the protection.
int WriteProtection(const fs::path& path, const struct stat& status) {
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return EACCES;
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);  // changes nothing
    if (fd < 0) return errno;
    ::close(fd);
    return 0;
}

// Creates a new file of a random name in folder; never opens anything that is already there.
int CreateTemporary(const fs::path& folder, fs::path& temporary, int& fd) {
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        unsigned long long random = 0;
        if (::getrandom(&random, sizeof random, 0) != ssize_t(sizeof random)) return errno ? errno : EIO;
        char name[32];
        std::snprintf(name, sizeof name, ".dsptune-%016llx.tmp", random);
        temporary = folder / name;
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) return 0;
        if (errno != EEXIST) return errno;
    }
    return EEXIST;
}

int WriteAll(int fd, std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return errno;
        if (written == 0) return EIO;
        bytes = bytes.subspan(size_t(written));
    }
    return 0;
}

// Makes the rename itself durable. A failure here is not reported: the file is already in place.
void SyncFolder(const fs::path& folder) {
    Descriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.get() >= 0) ::fsync(directory.get());
}

}  // namespace

FileRead ReadRegularFile(const std::string& path, size_t limit) {
    FileRead result;
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        result.openError = errno;
        return result;
    }
    if ((result.type = TypeOf(status.st_mode)) != FileType::kRegular) return result;
    Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    // Looked at again once open: the path may name something else by now.
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0) {
        result.openError = errno;
        return result;
    }
    if ((result.type = TypeOf(status.st_mode)) != FileType::kRegular) return result;
    result.size = uintmax_t(status.st_size);

    result.bytes.resize(limit);
    size_t filled = 0;
    while (filled < limit) {
        const ssize_t got = ::read(file.get(), result.bytes.data() + filled, limit - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) result.readError = errno;
        if (got <= 0) break;
        filled += size_t(got);
    }
    result.bytes.resize(filled);
    return result;
}

FileWrite ReplaceRegularFile(const std::string& path, std::span<const uint8_t> bytes) {
    fs::path target = path;
    if (const int error = ResolveLinks(target)) return {error};
    struct stat status {};
    const bool exists = ::stat(target.c_str(), &status) == 0;
    if (!exists && errno != ENOENT) return {errno};
    if (exists) {
        if (const FileType type = TypeOf(status.st_mode); type != FileType::kRegular) return {0, type};
        if (const int error = WriteProtection(target, status)) return {error, FileType::kRegular, true};
    }

    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    fs::path temporary;
    int fd = -1;
    if (const int error = CreateTemporary(folder, temporary, fd)) return {error};
    Descriptor file(fd);
    int error = WriteAll(file.get(), bytes);
    if (!error && exists && ::fchmod(file.get(), status.st_mode & 07777) != 0) error = errno;
    if (!error && ::fsync(file.get()) != 0) error = errno;
    if (const int closed = file.Close(); !error) error = closed;
    if (!error && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
    if (error) {
        ::unlink(temporary.c_str());
        return {error};
    }
    SyncFolder(folder);
    return {};
}

}  // namespace dsptune
