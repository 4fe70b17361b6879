// Finding the game and handing it the stage: an argument list, never a shell, so no file name is ever
// read as a command.
#include "stagecheck/OpenGame.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Installed, the game sits beside the checker; in a build tree, in src/app beside tools/stagecheck.
std::vector<fs::path> PlacesOfTheGame() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) {
        return {};
    }
    const fs::path folder = self.parent_path();
    return {folder / "zembrak", folder.parent_path().parent_path() / "src" / "app" / "zembrak"};
}

} // namespace

void OpenStageInGame(const std::string& stage, const std::string& tune, const std::string& dataFolder) {
    std::vector<std::string> args = {"zembrak", "--stage", stage};
    if (!tune.empty()) {
        args.insert(args.end(), {"--tune", tune});
    }
    if (!dataFolder.empty()) {
        args.insert(args.end(), {"--data", dataFolder});
    }
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    std::fflush(stdout);
    for (const fs::path& game : PlacesOfTheGame()) {
        if (access(game.c_str(), X_OK) == 0) {
            execv(game.c_str(), argv.data());
        }
    }
    execvp("zembrak", argv.data()); // on PATH
    std::fprintf(stderr, "zembrak-stagecheck: cannot start the game zembrak: %s\n", std::strerror(errno));
}
