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

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return fsync(fd) == 0;
}

bool Fail(std::string& error, const std::string& path, const char* doing) {
    error = "cannot " + std::string(doing) + " " + path + ": " + std::strerror(errno);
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
            return true;
        }
        if (!S_ISLNK(status.st_mode)) {
            error = "cannot write " + path + ": it is " + KindOf(status.st_mode) + ", not a regular file";
            return false;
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

bool WriteFileSafely(const std::string& path, const std::string& text, std::string& error) {
    std::string target;
    if (!FindWriteTarget(path, target, error)) {
        return false;
    }
    const std::string folder = FolderOf(target);
    const std::string temp = HiddenTempName(target);
    RemoveLeftovers(target);
    // An unnamed file gets a name only once it is whole, so a kill while it is written leaves nothing.
    int fd = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    const bool unnamed = fd >= 0;
    if (!unnamed) {
        fd = open(temp.c_str(), O_CREAT | O_TRUNC | O_WRONLY | O_CLOEXEC, 0666);
    }
    if (fd < 0) {
        return Fail(error, path, "create");
    }
    bool named = !unnamed;
    bool ok = WriteAll(fd, text);
    if (ok && unnamed) {
        const std::string self = "/proc/self/fd/" + std::to_string(fd);
        unlink(temp.c_str()); // a leftover of a run killed at this very step
        ok = linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) == 0;
        named = ok;
    }
    const int savedErrno = errno;
    if (close(fd) != 0 && ok) {
        ok = false;
    } else {
        errno = savedErrno;
    }
    if (ok && std::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
    }
    if (!ok) {
        const int cause = errno;
        if (named) {
            unlink(temp.c_str());
        }
        errno = cause;
        return Fail(error, path, "write");
    }
    SyncFolder(folder);
    return true;
}
