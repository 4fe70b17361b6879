// The viewer is this same program, found through /proc, started with an argument list and no shell.
#include "app/RecordViewer.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

// Starts the running program again as a child process on a recording, then lets the caller poll
// for its end without blocking. The pid from the start is what the poll takes, until it returns
// true.
extern char** environ;

pid_t StartRecordViewer(const std::string& path, const std::vector<std::string>& options,
                        std::string& error) {
    std::vector<std::string> args = {"zembrak", "--watch", path};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (std::string& arg : args) {
        // These pointers reach into the strings of args, so args must not change from here on.
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv.data(), environ);
    if (failed != 0) {
        error = std::string("cannot start the viewer: ") + std::strerror(failed);
        return -1;
    }
    return pid;
}

bool RecordViewerEnded(pid_t viewer, bool& ok) {
    int status = 0;
    const pid_t done = waitpid(viewer, &status, WNOHANG);
    // Still running, or interrupted: ask again later. Other failures count as ended, with ok
    // false.
    if (done == 0 || (done < 0 && errno == EINTR)) {
        return false;
    }
    ok = done == viewer && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return true;
}
