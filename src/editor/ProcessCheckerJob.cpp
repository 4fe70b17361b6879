// The desktop's checker: a child in a process group of its own, its output kept by a thread of its own,
// and stopped (asked, then killed) without the game ever waiting on it.
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <thread>

#include "editor/CheckerJob.h"
#include "editor/CheckerOutput.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// How long the output may stay open once the checker has ended (a child of its own holding it), and how
// often the watch looks again while nothing comes.
constexpr auto OutputAfterEnd = std::chrono::milliseconds(200);
constexpr int PollMs = 20;

// One run's state, shared by the job and the thread that watches its checker, which may outlive it.
struct Watched {
    pid_t child = -1; // and its process group
    int output = -1;
    std::vector<std::string> removeAtEnd;
    std::atomic<bool> stop{false};
    std::atomic<bool> ending{false}; // the game ends: the shorter grace
    std::atomic<bool> finished{false};
    std::mutex lock;
    std::condition_variable ended;
    bool childGone = false; // reaped: its number is no longer the run's to signal
    CheckerEnd end;

    // Signals the checker's whole group while its leader is the run's own.
    void Signal(int signal) {
        std::lock_guard guard(lock);
        if (!childGone) {
            kill(-child, signal);
        }
    }
    void RemoveFiles() {
        for (const std::string& file : removeAtEnd) {
            unlink(file.c_str());
        }
    }
};

void Watch(std::shared_ptr<Watched> run) {
    CheckerOutput output;
    bool endOfOutput = false;
    bool tooMuch = false;
    int status = 0;
    Clock::time_point goneAt{};
    Clock::time_point termAt{};
    bool termSent = false;
    bool killSent = false;
    char buffer[1 << 16];
    for (;;) {
        const Clock::time_point now = Clock::now();
        bool gone = false;
        {
            std::lock_guard guard(run->lock);
            if (!run->childGone && waitpid(run->child, &status, WNOHANG) == run->child) {
                run->childGone = true;
                goneAt = now;
            }
            gone = run->childGone;
        }
        if (gone && (endOfOutput || killSent)) {
            break;
        }
        tooMuch = tooMuch || output.Taken() > MostCheckerOutput;
        // Asked to stop, saying far too much, or ended with its output still held open by a child of its
        // own: the group is asked to stop, then killed.
        if (!termSent && (run->stop || tooMuch || (gone && now - goneAt > OutputAfterEnd))) {
            kill(-run->child, SIGTERM);
            termSent = true;
            termAt = now;
        }
        const auto grace =
            std::chrono::milliseconds(run->ending ? CheckerJob::EndGraceMs : CheckerJob::StopGraceMs);
        if (termSent && !killSent && now - termAt >= grace) {
            kill(-run->child, SIGKILL);
            killSent = true;
        }
        if (endOfOutput) {
            poll(nullptr, 0, PollMs);
            continue;
        }
        pollfd watched{run->output, POLLIN, 0};
        if (poll(&watched, 1, PollMs) <= 0) {
            continue;
        }
        const ssize_t got = read(run->output, buffer, sizeof buffer);
        if (got > 0) {
            output.Take(buffer, static_cast<std::size_t>(got));
        } else if (got == 0 || errno != EINTR) {
            endOfOutput = true;
        }
    }
    close(run->output);
    run->RemoveFiles();
    CheckerEnd end;
    end.exited = WIFEXITED(status) && !run->stop && !tooMuch;
    end.status = WIFEXITED(status) ? WEXITSTATUS(status) : 0;
    end.tooMuch = tooMuch;
    end.report = output.Report();
    {
        std::lock_guard guard(run->lock);
        run->end = end;
        run->finished = true;
    }
    run->ended.notify_all();
}

class ProcessCheckerJob : public CheckerJob {
  public:
    explicit ProcessCheckerJob(std::shared_ptr<Watched> run) : run_(std::move(run)) {}

    bool Ended() const override { return run_->finished; }
    CheckerEnd End() const override {
        std::lock_guard guard(run_->lock);
        return run_->end;
    }
    void Stop() override {
        run_->stop = true;
        run_->Signal(SIGTERM);
    }
    void Kill() override {
        run_->stop = true;
        run_->Signal(SIGKILL);
        run_->RemoveFiles();
    }
    void Finish() override {
        run_->ending = true;
        Stop();
        // A short grace, then the whole group killed, and the game goes, whatever the checker does (its
        // thread, detached, goes with the game).
        std::unique_lock guard(run_->lock);
        if (!run_->ended.wait_for(guard, std::chrono::milliseconds(EndGraceMs),
                                  [&] { return run_->finished.load(); })) {
            if (!run_->childGone) {
                kill(-run_->child, SIGKILL);
            }
            run_->ended.wait_for(guard, std::chrono::milliseconds(PollMs * 3),
                                 [&] { return run_->finished.load(); });
        }
        if (!run_->finished) {
            run_->RemoveFiles();
        }
    }

  private:
    std::shared_ptr<Watched> run_;
};

} // namespace

std::string FindStageChecker() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        return "";
    }
    // Installed beside the game; in a build tree, tools/stagecheck beside src/app.
    const std::filesystem::path places[] = {self.parent_path() / "zembrak-stagecheck",
                                            self.parent_path().parent_path().parent_path() / "tools" /
                                                "stagecheck" / "zembrak-stagecheck"};
    for (const std::filesystem::path& place : places) {
        if (access(place.c_str(), X_OK) == 0) {
            return place.string();
        }
    }
    return "";
}

std::unique_ptr<CheckerJob> StartCheckerJob(const CheckerCall& call, std::string& error) {
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        error = std::string("cannot start the checker: ") + std::strerror(errno);
        return nullptr;
    }
    std::vector<std::string> args = call.args;
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    if (call.errorsInReport) {
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    // A process group of its own, so that it and whatever it starts are stopped together; and the
    // signals as a process started from a shell has them, whatever the game blocks or ignores.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGPIPE, SIGCHLD}) {
        sigaddset(&defaults, signal);
    }
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t child = -1;
    const int spawned = posix_spawn(&child, args[0].c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        error = "cannot start " + args[0] + ": " + std::strerror(spawned);
        return nullptr;
    }
    auto run = std::make_shared<Watched>();
    run->child = child;
    run->output = pipeEnds[0];
    run->removeAtEnd = call.removeAtEnd;
    // Never joined: the game neither waits for a checker that will not stop nor for its thread.
    std::thread(Watch, run).detach();
    return std::make_unique<ProcessCheckerJob>(run);
}
