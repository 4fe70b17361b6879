// Opening a file that comes from outside (data, a recording, a script) for reading: never blocking on it,
// and only when it is a regular file of a size the reader is ready for.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <string>

// Opens `path` read-only without waiting (a FIFO would wait for a writer for ever, a terminal for a line)
// and checks what it opened: a regular file of at most `maxBytes`, or of any size when `refuseLonger` is
// false. The descriptor (close it) and the file's size in `bytes`; or -1 and the reason in a few words in
// `error` ("No such file or directory", "not a regular file", "larger than 16777216 bytes").
int OpenRegularFile(const char* path, std::size_t maxBytes, bool refuseLonger, std::size_t& bytes,
                    std::string& error);

// Closes the descriptor it holds when it goes.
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
