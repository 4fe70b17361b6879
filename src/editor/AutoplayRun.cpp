// Starting the checker in a process group of its own, keeping its verdict's lines on a thread, and
// stopping it (asked, then killed) without the game ever waiting on it.
#include "editor/AutoplayRun.h"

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
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <thread>

#include "editor/CheckerOutput.h"
#include "editor/EditFile.h"
#include "recording/SafeFile.h"

extern char** environ;

namespace fs = std::filesystem;

bool AutoplayResult::Cleared() const {
    if (seeds.empty() || !problem.empty()) {
        return false;
    }
    for (const SeedResult& seed : seeds) {
        if (!seed.cleared) {
            return false;
        }
    }
    return true;
}

namespace {

// "  seed 2: cleared after 4185 frames, 0 balls lost", or GAME OVER or NOT CLEARED (frame budget).
bool ReadSeedLine(const std::string& line, SeedResult& seed) {
    const std::size_t colon = line.find(": ");
    const std::size_t after = line.find(" after ");
    if (std::sscanf(line.c_str(), " seed %d:", &seed.seed) != 1 || colon == std::string::npos ||
        after == std::string::npos || after < colon ||
        std::sscanf(line.c_str() + after, " after %d frames, %d ball", &seed.frames, &seed.ballsLost) != 2) {
        return false;
    }
    const std::string how = line.substr(colon + 2, after - colon - 2);
    seed.cleared = how == "cleared";
    seed.gameOver = how == "GAME OVER";
    return true;
}

} // namespace

AutoplayResult ReadCheckerReport(const std::string& report) {
    AutoplayResult result;
    std::istringstream lines(report);
    std::string line;
    while (std::getline(lines, line)) {
        SeedResult seed;
        if (ReadSeedLine(line, seed)) {
            result.seeds.push_back(seed);
        } else if (line.find("could not play") != std::string::npos ||
                   line.find("cannot") != std::string::npos) {
            const std::size_t start = line.find_first_not_of(' ');
            result.problem = start == std::string::npos ? line : line.substr(start);
        }
    }
    if (result.seeds.empty() && result.problem.empty()) {
        result.problem = "the checker gave no result";
    }
    return result;
}

std::string FindStageChecker() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) {
        return "";
    }
    // Installed beside the game; in a build tree, tools/stagecheck beside src/app.
    const fs::path places[] = {self.parent_path() / "zembrak-stagecheck",
                               self.parent_path().parent_path().parent_path() / "tools" / "stagecheck" /
                                   "zembrak-stagecheck"};
    for (const fs::path& place : places) {
        if (access(place.c_str(), X_OK) == 0) {
            return place.string();
        }
    }
    return "";
}

struct AutoplayRun::Watched {
    pid_t child = -1; // and its process group
    int output = -1;
    std::string stageFile;
    std::atomic<bool> stop{false};
    std::atomic<bool> ending{false}; // the game ends: the shorter grace
    std::atomic<bool> finished{false};
    std::mutex lock;
    std::condition_variable ended;
    bool childGone = false; // reaped: its number is no longer the run's to signal
    AutoplayResult result;

    // Signals the checker's whole group while its leader is the run's own.
    void Signal(int signal) {
        std::lock_guard guard(lock);
        if (!childGone) {
            kill(-child, signal);
        }
    }
};

namespace {

using Clock = std::chrono::steady_clock;

// How long the output may stay open once the checker has ended (a child of its own holding it), and how
// often the watch looks again while nothing comes.
constexpr auto OutputAfterEnd = std::chrono::milliseconds(200);
constexpr int PollMs = 20;

void Watch(std::shared_ptr<AutoplayRun::Watched> run) {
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
        tooMuch = tooMuch || output.Taken() > AutoplayRun::MostOutput;
        // Asked to stop, saying far too much, or ended with its output still held open by a child of its
        // own: the group is asked to stop, then killed.
        if (!termSent && (run->stop || tooMuch || (gone && now - goneAt > OutputAfterEnd))) {
            kill(-run->child, SIGTERM);
            termSent = true;
            termAt = now;
        }
        const auto grace =
            std::chrono::milliseconds(run->ending ? AutoplayRun::EndGraceMs : AutoplayRun::StopGraceMs);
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
    unlink(run->stageFile.c_str());
    AutoplayResult result = ReadCheckerReport(output.Report());
    if (tooMuch) {
        result.problem = "the checker wrote more than " + std::to_string(AutoplayRun::MostOutput >> 20) +
                         " MB and was stopped";
    } else if (run->stop || WIFSIGNALED(status)) {
        result.problem = "the checker was stopped";
    }
    {
        std::lock_guard guard(run->lock);
        run->result = result;
        run->finished = true;
    }
    run->ended.notify_all();
}

} // namespace

AutoplayRun::~AutoplayRun() {
    if (!run_) {
        return;
    }
    const std::shared_ptr<Watched> run = run_;
    run->ending = true;
    Stop();
    // The game is ending: a short grace, then the whole group killed, and the game goes, whatever the
    // checker does (its thread, detached, goes with the game).
    std::unique_lock guard(run->lock);
    if (!run->ended.wait_for(guard, std::chrono::milliseconds(EndGraceMs),
                             [&] { return run->finished.load(); })) {
        if (!run->childGone) {
            kill(-run->child, SIGKILL);
        }
        run->ended.wait_for(guard, std::chrono::milliseconds(PollMs * 3),
                            [&] { return run->finished.load(); });
    }
    if (!run->finished) {
        unlink(run->stageFile.c_str());
    }
}

void AutoplayRun::Kill() {
    if (!run_) {
        return;
    }
    run_->stop = true;
    run_->Signal(SIGKILL);
    unlink(run_->stageFile.c_str());
}

void AutoplayRun::Stop() {
    if (!run_) {
        return;
    }
    run_->stop = true;
    run_->Signal(SIGTERM);
    run_.reset();
}

bool AutoplayRun::Running() const {
    return run_ && !run_->finished;
}

bool AutoplayRun::Finished() const {
    return run_ && run_->finished;
}

AutoplayResult AutoplayRun::Result() const {
    if (!run_) {
        return {};
    }
    std::lock_guard guard(run_->lock);
    return run_->result;
}

bool AutoplayRun::Start(const std::string& checker, const std::string& dataFolder, const EditGrid& grid,
                        std::string& error) {
    Stop();
    char pattern[] = "/tmp/zembrak-edit-XXXXXX.txt";
    const int file = mkstemps(pattern, 4);
    if (file < 0) {
        error = std::string("cannot make a temporary stage file: ") + std::strerror(errno);
        return false;
    }
    close(file);
    const std::string stageFile = pattern;
    if (!SaveStage(stageFile, grid, error)) {
        unlink(stageFile.c_str());
        return false;
    }
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        error = std::string("cannot start the checker: ") + std::strerror(errno);
        unlink(stageFile.c_str());
        return false;
    }
    std::vector<std::string> args = {checker,  "--data", dataFolder, "--seeds", std::to_string(Seeds),
                                     stageFile};
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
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
    const int spawned = posix_spawn(&child, checker.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        unlink(stageFile.c_str());
        error = "cannot start " + checker + ": " + std::strerror(spawned);
        return false;
    }
    run_ = std::make_shared<Watched>();
    run_->child = child;
    run_->output = pipeEnds[0];
    run_->stageFile = stageFile;
    // Never joined: the game neither waits for a checker that will not stop nor for its thread.
    std::thread(Watch, run_).detach();
    return true;
}
