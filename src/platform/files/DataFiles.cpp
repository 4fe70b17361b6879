// Opening data files without blocking, refusing all but bounded regular files, and the redirects.
#include "platform/DataFiles.h"

#include "platform/core/PageFaults.h"
#include "platform/files/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <unistd.h>

namespace {

// Written by the app before the game starts, read while it loads; the lock keeps a late redirect safe.
std::mutex redirectLock;
std::map<std::string, std::string>& Redirects() {
    static std::map<std::string, std::string> redirects;
    return redirects;
}

// At most `maxBytes` of the file; a file larger than `largestFile` is refused unread.
bool Read(const char* path, std::size_t maxBytes, std::size_t largestFile, std::vector<unsigned char>& bytes,
          std::string& error) {
    bytes.clear();
    error.clear();
    if (path == nullptr || *path == '\0') {
        error = "no file name";
        return false;
    }
    std::size_t size = 0;
    Descriptor file(OpenRegularFile(DataFilePath(path), largestFile, true, size, error));
    if (file.get() < 0) {
        return false;
    }
    ReserveMapped(bytes, std::min(size, maxBytes));
    bytes.resize(std::min(size, maxBytes));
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
    return Read(path, maxBytes, maxBytes, bytes, error);
}

bool ReadDataFileStart(const char* path, std::size_t maxBytes, std::vector<unsigned char>& bytes,
                       std::string& error) {
    return Read(path, maxBytes, static_cast<std::size_t>(-1), bytes, error);
}

bool ReadDataFileHead(const char* path, std::size_t headBytes, std::size_t largestFile,
                      std::vector<unsigned char>& bytes, std::string& error) {
    return Read(path, headBytes, largestFile, bytes, error);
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
