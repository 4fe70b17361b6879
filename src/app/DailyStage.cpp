// Starting the day's stage maker as a process of its own, waiting for it on a thread, and stopping it.
#include "app/DailyStage.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <vector>

#include "app/LastRun.h"
#include "stageset/SetFolders.h"

extern char** environ;

std::string LocalDate(std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    char date[16];
    std::strftime(date, sizeof date, "%Y-%m-%d", &local);
    return date;
}

std::string DailyStagesFolder(const char* xdgDataHome, const char* home) {
    const std::string data = PlayerDataFolder(xdgDataHome, home);
    return data.empty() ? data : data + "/daily";
}

std::string DailyStagePath(const std::string& folder, const std::string& date) {
    return folder + "/" + date + ".txt";
}

DailyStageMaker::~DailyStageMaker() {
    Stop();
}

void DailyStageMaker::Stop() {
    const pid_t child = child_.load();
    if (child > 0) {
        kill(child, SIGTERM);
    }
    if (thread_.joinable()) {
        thread_.join();
    }
}

bool DailyStageMaker::Start(const std::string& checker, const std::string& dataFolder,
                            const std::string& date, const std::string& path, std::string& error) {
    if (running_.load()) {
        return true;
    }
    if (thread_.joinable()) {
        thread_.join();
    }
    if (checker.empty()) {
#ifdef __EMSCRIPTEN__
        // Making it autoplays candidates for seconds, which would stop a page that has a single thread.
        error = "the stage of the day is made by the desktop game, with zembrak-stagecheck beside it";
#else
        error = "no zembrak-stagecheck beside the game to make the stage with";
#endif
        return false;
    }
    if (!MakeFolderFor(path, error)) {
        return false;
    }
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        error = std::string("cannot start the stage maker: ") + std::strerror(errno);
        return false;
    }
    std::vector<std::string> args = {checker, "--data", dataFolder, "--day", date, "--out", path};
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    pid_t child = -1;
    const int spawned = posix_spawn(&child, checker.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        error = "cannot start " + checker + ": " + std::strerror(spawned);
        return false;
    }
    path_ = path;
    child_ = child;
    ended_ = false;
    running_ = true;
    thread_ = std::thread(&DailyStageMaker::Watch, this, pipeEnds[0]);
    return true;
}

void DailyStageMaker::Watch(int output) {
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
    std::error_code ec;
    const bool made =
        WIFEXITED(status) && WEXITSTATUS(status) == 0 && std::filesystem::is_regular_file(path_, ec);
    // The report's last line says why no stage was made.
    while (!report.empty() && (report.back() == '\n' || report.back() == ' ')) {
        report.pop_back();
    }
    std::string last =
        report.substr(report.find_last_of('\n') == std::string::npos ? 0 : report.find_last_of('\n') + 1);
    {
        std::lock_guard guard(lock_);
        made_ = made;
        problem_ = made                  ? ""
                   : WIFSIGNALED(status) ? "the stage maker was stopped"
                   : last.empty()        ? "the stage maker gave no stage"
                                         : last;
    }
    running_ = false;
    ended_ = true;
}

bool DailyStageMaker::TakeResult(bool& made, std::string& problem) {
    if (!ended_.exchange(false)) {
        return false;
    }
    std::lock_guard guard(lock_);
    made = made_;
    problem = problem_;
    return true;
}
