// Safe whole-file writes: an unnamed file where the system offers one, else a hidden temporary name.
#include "record/SafeFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string HiddenTempName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return folder + "." + name + "." + std::to_string(getpid()) + ".tmp";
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

// Makes the rename itself last: without this a crash soon after could forget it.
void SyncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

} // namespace

bool WriteFileSafely(const std::string& path, const std::string& text, std::string& error) {
    const std::string folder = FolderOf(path);
    const std::string temp = HiddenTempName(path);
    // An unnamed file gets a name only once it is whole, so even a kill leaves nothing behind.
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
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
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
