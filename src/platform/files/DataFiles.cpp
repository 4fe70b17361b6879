// Opening data files without blocking, refusing all but bounded regular files, and the redirects.
#include "platform/DataFiles.h"

#include "platform/core/PageFaults.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Written by the app before the game starts, read while it loads; the lock keeps a late redirect safe.
std::mutex redirectLock;
std::map<std::string, std::string>& Redirects() {
    static std::map<std::string, std::string> redirects;
    return redirects;
}

class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

bool Read(const char* path, std::size_t maxBytes, bool refuseLonger, std::vector<unsigned char>& bytes,
          std::string& error) {
    bytes.clear();
    error.clear();
    if (path == nullptr || *path == '\0') {
        error = "no file name";
        return false;
    }
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer that never comes.
    Descriptor file(open(DataFilePath(path), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat status {};
    if (fstat(file.get(), &status) != 0) {
        error = std::strerror(errno);
        return false;
    }
    if (S_ISDIR(status.st_mode)) {
        error = std::strerror(EISDIR);
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        error = "not a regular file";
        return false;
    }
    const auto size = static_cast<unsigned long long>(status.st_size);
    if (refuseLonger && size > maxBytes) {
        error = "larger than " + std::to_string(maxBytes) + " bytes";
        return false;
    }
    ReserveMapped(bytes, static_cast<std::size_t>(std::min<unsigned long long>(size, maxBytes)));
    bytes.resize(static_cast<std::size_t>(std::min<unsigned long long>(size, maxBytes)));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = read(file.get(), bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            error = std::strerror(errno);
            bytes.clear();
            return false;
        }
        if (got == 0) {
            break; // the file shrank since fstat; what is there is what it holds now
        }
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    return true;
}

} // namespace

bool ReadDataFile(const char* path, std::size_t maxBytes, std::vector<unsigned char>& bytes,
                  std::string& error) {
    return Read(path, maxBytes, true, bytes, error);
}

bool ReadDataFileStart(const char* path, std::size_t maxBytes, std::vector<unsigned char>& bytes,
                       std::string& error) {
    return Read(path, maxBytes, false, bytes, error);
}

void RedirectDataFile(const std::string& gamePath, const std::string& actualPath) {
    std::lock_guard lock(redirectLock);
    if (actualPath.empty()) {
        Redirects().erase(gamePath);
    } else {
        Redirects()[gamePath] = actualPath;
    }
}

const char* DataFilePath(const char* path) {
    if (path == nullptr) {
        return path;
    }
    std::lock_guard lock(redirectLock);
    const auto found = Redirects().find(path);
    // std::map never moves its nodes, so the string stays put until that redirect is replaced.
    return found != Redirects().end() ? found->second.c_str() : path;
}
