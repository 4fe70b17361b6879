// Opening files from outside without blocking, refusing devices, FIFOs, sockets, folders and huge files.
#include "platform/files/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

int OpenRegularFile(const char* path, std::size_t maxBytes, bool refuseLonger, std::size_t& bytes,
                    std::string& error) {
    bytes = 0;
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer that never comes.
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = std::strerror(errno);
        return -1;
    }
    struct stat status {};
    if (fstat(fd, &status) != 0) {
        error = std::strerror(errno);
    } else if (S_ISDIR(status.st_mode)) {
        error = std::strerror(EISDIR);
    } else if (!S_ISREG(status.st_mode)) {
        error = "not a regular file";
    } else if (refuseLonger && static_cast<unsigned long long>(status.st_size) > maxBytes) {
        error = "larger than " + std::to_string(maxBytes) + " bytes";
    } else {
        bytes = static_cast<std::size_t>(status.st_size);
        return fd;
    }
    close(fd);
    return -1;
}
