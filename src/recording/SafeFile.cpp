// Safe whole-file writes: an unnamed file where the system offers one, else a hidden temporary name.
#include "recording/SafeFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

// As many links as the system itself follows before it gives up.
constexpr int MostLinks = 40;
constexpr std::string_view TempEnding = ".tmp";

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string HiddenTempPrefix(const std::string& path) {
    return "." + NameOf(path) + ".";
}

std::string HiddenTempName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    return folder + HiddenTempPrefix(path) + std::to_string(getpid()) + std::string(TempEnding);
}

// A run killed in the moment between naming its file and the rename leaves it under its hidden name. The
// next write takes away those of processes that are gone; a live one may be writing it right now.
void RemoveLeftovers(const std::string& target) {
    DIR* folder = opendir(FolderOf(target).c_str());
    if (folder == nullptr) {
        return;
    }
    const std::string prefix = HiddenTempPrefix(target);
    while (const dirent* entry = readdir(folder)) {
        const std::string_view name = entry->d_name;
        if (name.size() <= prefix.size() + TempEnding.size() || name.substr(0, prefix.size()) != prefix ||
            name.substr(name.size() - TempEnding.size()) != TempEnding) {
            continue;
        }
        const std::string_view digits =
            name.substr(prefix.size(), name.size() - prefix.size() - TempEnding.size());
        pid_t pid = 0;
        const auto [end, fault] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
        if (fault == std::errc() && end == digits.data() + digits.size() && pid > 0 && pid != getpid() &&
            kill(pid, 0) != 0 && errno == ESRCH) {
            unlinkat(dirfd(folder), entry->d_name, 0);
        }
    }
    closedir(folder);
}

bool Fail(std::string& error, const std::string& path, const char* doing) {
    error = "cannot " + std::string(doing) + " " + path + ": " + std::strerror(errno);
    return false;
}

bool Refuse(std::string& error, const std::string& path, const std::string& why) {
    error = "cannot write " + path + ": " + why;
    return false;
}

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    return "no regular file";
}

// A regular file the write may replace: one the player may write, not marked read-only, and the only name
// of its data, since a new file renamed over one hard link leaves the others with the old text.
bool MayReplace(const std::string& path, const std::string& target, const struct stat& status,
                std::string& error) {
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        return Refuse(error, path, "it is read-only");
    }
    if (faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
        return Fail(error, path, "write");
    }
    if (status.st_nlink > 1) {
        return Refuse(error, path,
                      "it is one of " + std::to_string(status.st_nlink) +
                          " hard links to one file, which a new file would part; it is left as it is");
    }
    return true;
}

// Makes the rename itself last: without this a crash soon after could forget it.
void SyncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

} // namespace

bool FindWriteTarget(const std::string& path, std::string& target, std::string& error) {
    target = path;
    for (int links = 0; links <= MostLinks; ++links) {
        struct stat status {};
        if (lstat(target.c_str(), &status) != 0) {
            if (errno != ENOENT) {
                return Fail(error, path, "write");
            }
            // A link only the system can follow (/dev/stdout to "pipe:[…]") names no file to make: what the
            // system reaches through it is what would be written.
            struct stat reached {};
            if (stat(path.c_str(), &reached) == 0) {
                return Refuse(error, path,
                              S_ISREG(reached.st_mode)
                                  ? std::string("it leads to a file that has no name to write by")
                                  : std::string("it is ") + KindOf(reached.st_mode) + ", not a regular file");
            }
            // Nothing there yet: the write makes it, in a folder that must be there.
            struct stat folder {};
            if (stat(FolderOf(target).c_str(), &folder) != 0) {
                return Fail(error, path, "write");
            }
            if (!S_ISDIR(folder.st_mode)) {
                errno = ENOTDIR;
                return Fail(error, path, "write");
            }
            return true;
        }
        if (S_ISREG(status.st_mode)) {
            return MayReplace(path, target, status, error);
        }
        if (!S_ISLNK(status.st_mode)) {
            return Refuse(error, path,
                          std::string("it is ") + KindOf(status.st_mode) + ", not a regular file");
        }
        char link[PATH_MAX];
        const ssize_t length = readlink(target.c_str(), link, sizeof link);
        if (length < 0 || static_cast<std::size_t>(length) == sizeof link) {
            return Fail(error, path, "follow the link");
        }
        const std::string to(link, static_cast<std::size_t>(length));
        target = to[0] == '/' ? to : FolderOf(target) + "/" + to;
    }
    errno = ELOOP;
    return Fail(error, path, "write");
}

SafeWrite::~SafeWrite() {
    Abandon();
}

bool SafeWrite::Open(const std::string& path, std::string& error) {
    Abandon();
    if (!FindWriteTarget(path, target_, error)) {
        return false;
    }
    path_ = path;
    fault_ = 0;
    const std::string folder = FolderOf(target_);
    temp_ = HiddenTempName(target_);
    RemoveLeftovers(target_);
    // An unnamed file gets a name only once it is whole, so a kill while it is written leaves nothing.
    fd_ = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    named_ = fd_ < 0;
    if (named_) {
        // Made anew, never through a link another left at the name.
        unlink(temp_.c_str());
        fd_ = open(temp_.c_str(), O_CREAT | O_EXCL | O_NOFOLLOW | O_WRONLY | O_CLOEXEC, 0666);
    }
    if (fd_ < 0) {
        named_ = false;
        return Fail(error, path, "create");
    }
    // The file it replaces keeps its mode, and its owner where the game may give it (as root); the owner
    // first, since a change of owner clears the set-id bits.
    struct stat old {};
    if (stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        if (fchown(fd_, old.st_uid, old.st_gid) != 0) {
            [[maybe_unused]] const int groupOnly = fchown(fd_, static_cast<uid_t>(-1), old.st_gid);
        }
        if (fchmod(fd_, old.st_mode & 07777) != 0) {
            fault_ = errno;
        }
    }
    return true;
}

void SafeWrite::Write(const void* data, std::size_t size) {
    Put(data, size, false, 0);
}

void SafeWrite::WriteAt(const void* data, std::size_t size, long offset) {
    Put(data, size, true, offset);
}

void SafeWrite::Put(const void* data, std::size_t size, bool at, long offset) {
    const char* bytes = static_cast<const char*>(data);
    while (fd_ >= 0 && fault_ == 0 && size > 0) {
        const ssize_t wrote = at ? pwrite(fd_, bytes, size, offset) : write(fd_, bytes, size);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            fault_ = wrote < 0 ? errno : ENOSPC;
            return;
        }
        bytes += wrote;
        size -= static_cast<std::size_t>(wrote);
        offset += wrote;
    }
}

bool SafeWrite::Commit(std::string& error) {
    if (fd_ < 0) {
        errno = EBADF;
        return Fail(error, path_, "write");
    }
    bool ok = fault_ == 0 && fsync(fd_) == 0;
    if (ok && !named_) {
        const std::string self = "/proc/self/fd/" + std::to_string(fd_);
        unlink(temp_.c_str()); // a leftover of a run killed at this very step
        ok = linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp_.c_str(), AT_SYMLINK_FOLLOW) == 0;
        named_ = ok;
    }
    int cause = ok ? 0 : fault_ != 0 ? fault_ : errno;
    if (close(fd_) != 0 && ok) {
        ok = false;
        cause = errno;
    }
    fd_ = -1;
    if (ok && std::rename(temp_.c_str(), target_.c_str()) != 0) {
        ok = false;
        cause = errno;
    }
    if (!ok) {
        Abandon();
        errno = cause;
        return Fail(error, path_, "write");
    }
    named_ = false;
    SyncFolder(FolderOf(target_));
    return true;
}

void SafeWrite::Abandon() {
    if (fd_ >= 0) {
        close(fd_);
        fd_ = -1;
    }
    if (named_) {
        unlink(temp_.c_str());
        named_ = false;
    }
}

bool WriteFileSafely(const std::string& path, const std::string& text, std::string& error) {
    SafeWrite file;
    if (!file.Open(path, error)) {
        return false;
    }
    file.Write(text.data(), text.size());
    return file.Commit(error);
}
