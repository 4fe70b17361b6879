// Writing a whole file so that an interrupted write leaves the old file, or none, but never half of one.
#pragma once

#include <cstddef>
#include <string>

// The file a write to `path` replaces: `path` itself, or, where `path` is a symbolic link (as dotfile
// managers keep files), the file it leads to, so that the link stays. False with a one-line `error` naming
// `path` when that is something other than a regular file or nothing yet in a folder that is there: a
// folder, a device, a FIFO or a socket, which a rename would replace, links that go round, or what only the
// system can reach (/dev/stdout on a pipe). A regular file is refused too when the player may not write
// it, when it is marked read-only for everyone (even for root, who could), and when it has other hard
// links, which a new file renamed over one of them would part from it.
bool FindWriteTarget(const std::string& path, std::string& target, std::string& error);

// A file written a piece at a time and put in place only once whole: written to a file in the target's
// folder that gets its name at Commit, then renamed over the target. The file it replaces keeps its mode,
// and its owner where the system lets the game give it. Abandoned (the target as it was) when not
// committed.
class SafeWrite {
  public:
    SafeWrite() = default;
    ~SafeWrite();
    SafeWrite(const SafeWrite&) = delete;
    SafeWrite& operator=(const SafeWrite&) = delete;

    // False with a one-line `error` naming `path` when the target is unfit (FindWriteTarget) or no file can
    // be made beside it.
    bool Open(const std::string& path, std::string& error);
    bool IsOpen() const { return fd_ >= 0; }
    // Appends; once a write failed, the rest are skipped and Commit tells why.
    void Write(const void* data, std::size_t size);
    // Writes at `offset` of what is written so far (a header filled in last).
    void WriteAt(const void* data, std::size_t size, long offset);
    // Flushes the file to the disk and puts it in place. False with a one-line `error` naming the path;
    // the target is then as it was.
    bool Commit(std::string& error);
    // Forgets the file: the target stays as it was.
    void Abandon();

  private:
    // Write's and WriteAt's loop: at `offset` when `at`, else where the file stands.
    void Put(const void* data, std::size_t size, bool at, long offset);

    std::string path_;
    std::string target_;
    std::string temp_;
    int fd_ = -1;
    bool named_ = false; // the file has its hidden temporary name in the folder
    int fault_ = 0;      // errno of the first write that failed
};

// Writes `text` to the file FindWriteTarget names, as SafeWrite does. False with a one-line `error` naming
// `path` when anything fails; then the file is as it was.
bool WriteFileSafely(const std::string& path, const std::string& text, std::string& error);
