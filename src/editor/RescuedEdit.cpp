// Rescued edits: each made exclusively under a free name, and found again by their names.
#include "editor/RescuedEdit.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "editor/EditFile.h"

// RescueEdit and FindRescuedEdits both build their names here, so an edit written under one name
// is looked for under the same one.
std::string RescuedEditName(const std::string& path, int number) {
    return path + ".unsaved" + (number <= 1 ? "" : "-" + std::to_string(number));
}

namespace {

// A write may take only part of the text, so the loop goes on from `done`. On false, errno holds
// the cause for the caller.
bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            // A write of zero bytes sets no errno, so a full disk is given as the cause.
            errno = wrote == 0 ? ENOSPC : errno;
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return fsync(fd) == 0;
}

} // namespace

bool RescueEdit(const std::string& path, const EditGrid& grid, std::string& kept, std::string& error) {
    const std::string text = StageFileText(grid);
    // As private as the file it stands for.
    struct stat file {};
    // A file of mode 0600 gives a rescue of 0600, and 0755 gives 0644, the execute bits dropped.
    // With no regular file there it is 0666, and the umask narrows either.
    const mode_t mode =
        stat(path.c_str(), &file) == 0 && S_ISREG(file.st_mode) ? (file.st_mode & 0666) : 0666;
    for (int number = 1; number <= MostRescuedEdits; ++number) {
        const std::string name = RescuedEditName(path, number);
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        // Only a taken name moves on to the next number; any other failure ends the search at
        // once.
        if (fd < 0 && errno == EEXIST) {
            continue;
        }
        if (fd < 0) {
            error = "cannot create " + name + ": " + std::strerror(errno);
            return false;
        }
        bool ok = WriteAll(fd, text);
        // Saved before close, which may overwrite errno. A failed close also counts as a failed
        // write, but does not replace an earlier cause.
        int cause = errno;
        if (close(fd) != 0 && ok) {
            ok = false;
            cause = errno;
        }
        if (!ok) {
            // Made by this very call, so it is this call's to take away.
            unlink(name.c_str());
            error = "cannot write " + name + ": " + std::strerror(cause);
            return false;
        }
        kept = name;
        return true;
    }
    error = "the names " + RescuedEditName(path, 1) + " to " + RescuedEditName(path, MostRescuedEdits) +
            " are all taken";
    return false;
}

std::vector<std::string> FindRescuedEdits(const std::string& path) {
    std::vector<std::pair<timespec, std::string>> found;
    // All the numbers are tried, since a gap, say -2 deleted while -3 remains, does not end the
    // series.
    for (int number = 1; number <= MostRescuedEdits; ++number) {
        const std::string name = RescuedEditName(path, number);
        struct stat status {};
        if (lstat(name.c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
            found.emplace_back(status.st_mtim, name);
        }
    }
    // Seconds decide first, nanoseconds only between equal seconds; files with the same time stay
    // in the order of their numbers.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a.first.tv_sec != b.first.tv_sec ? a.first.tv_sec > b.first.tv_sec
                                                : a.first.tv_nsec > b.first.tv_nsec;
    });
    std::vector<std::string> names;
    for (auto& entry : found) {
        names.push_back(std::move(entry.second));
    }
    return names;
}
