// Starting the checker as a process of its own, reading its report on a thread, and stopping it.
#include "editor/AutoplayRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>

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

AutoplayRun::~AutoplayRun() {
    Stop();
}

void AutoplayRun::Stop() {
    const pid_t child = child_.load();
    if (child > 0) {
        kill(child, SIGTERM);
    }
    if (thread_.joinable()) {
        thread_.join();
    }
    finished_ = false;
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
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = -1;
    const int spawned = posix_spawn(&child, checker.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        unlink(stageFile.c_str());
        error = "cannot start " + checker + ": " + std::strerror(spawned);
        return false;
    }
    child_ = child;
    running_ = true;
    finished_ = false;
    thread_ = std::thread(&AutoplayRun::Watch, this, pipeEnds[0], stageFile);
    return true;
}

void AutoplayRun::Watch(int output, std::string stageFile) {
    std::string report;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(output, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        report.append(buffer, static_cast<std::size_t>(got));
    }
    close(output);
    int status = 0;
    const pid_t child = child_.load();
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    child_ = -1;
    unlink(stageFile.c_str());
    AutoplayResult result = ReadCheckerReport(report);
    if (WIFSIGNALED(status)) {
        result.problem = "the checker was stopped";
    }
    {
        std::lock_guard guard(lock_);
        result_ = result;
    }
    running_ = false;
    finished_ = true;
}

AutoplayResult AutoplayRun::Result() const {
    std::lock_guard guard(lock_);
    return result_;
}
