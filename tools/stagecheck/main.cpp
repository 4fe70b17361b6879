// zembrak-stagecheck FILE...: checks stage files as the game reads them and plays each with an autoplayer.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "stagecheck/OpenGame.h"
#include "stagecheck/PlayCheck.h"
#include "stagecheck/StageLayout.h"

namespace {

struct Settings {
    int seeds = 3;
    int budget = 40000;
    bool play = true;
    bool verbose = false;
    bool openGame = false; // --play: the game opens the file once it passes
    std::string tune;      // --tune: with --play, the tune the stage is played with
    std::string record; // input script of the first seed's run, for zembrak-replay
    std::vector<std::string> files;
};

int Usage() {
    std::fprintf(stderr,
                 "usage: zembrak-stagecheck [--seeds N] [--budget FRAMES] [--no-play] [--verbose]\n"
                 "                          [--record SCRIPT] FILE...\n"
                 "       zembrak-stagecheck [OPTION]... --play [--tune FILE.mid] FILE\n"
                 "  Reads each stage file as the game does, counts its blocks by kind, lists blocks that\n"
                 "  overlap or that the ball cannot reach, and plays it headless with seeds 1..N\n"
                 "  (default 3), each within FRAMES play frames (default 40000); --verbose tells each\n"
                 "  ball lost. --record writes the first seed's buttons as an input script that\n"
                 "  zembrak-replay plays back (with --seed 1 and the file as data/stage1.txt).\n"
                 "  --play opens the game with FILE as its first stage once it passes (zembrak --stage).\n"
                 "  Exit status: 0 when every file passes, 1 when one fails, 2 for a usage error.\n");
    return 2;
}

bool ReadCount(const char* text, int low, int& out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!end || *end != '\0' || v < low || v > 10000000) {
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

std::string CellList(const std::vector<Cell>& cells) {
    std::string s;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        s += (i ? ", " : "") + std::string("row ") + std::to_string(cells[i].row + 1) + " column " +
             std::to_string(cells[i].column + 1);
    }
    return s;
}

bool CheckFile(const std::string& path, const Settings& settings) {
    int grid[GridColumns][GridRows];
    bool lfOnly = false;
    std::string message;
    if (!ReadStageFile(path, grid, lfOnly, message)) {
        std::printf("%s: FAIL\n  %s\n", path.c_str(), message.c_str());
        return false;
    }
    const StageLayout layout = AnalyseStage(grid);
    bool pass = layout.walledIn.empty() && layout.breakable > 0;
    std::printf("%s:\n  blocks: %d to break", path.c_str(), layout.breakable);
    for (int k = 1; k <= 9; ++k) {
        if (layout.countByKind[k] > 0) {
            std::printf(", kind %d: %d", k, layout.countByKind[k]);
        }
    }
    std::printf("\n");
    if (layout.breakable == 0) {
        std::printf("  no block to break: the stage is cleared at once\n");
    }
    if (lfOnly) {
        std::printf("  note: rows end in LF alone; the format's line end is CR LF\n");
    }
    if (!layout.overlaps.empty()) {
        std::printf("  note: %zu blocks overlap the block to their right: %s\n", layout.overlaps.size(),
                    CellList(layout.overlaps).c_str());
    }
    if (!layout.pastRightEdge.empty()) {
        std::printf("  note: blocks in column 26 reach past the right edge: %s\n",
                    CellList(layout.pastRightEdge).c_str());
    }
    if (!layout.walledIn.empty()) {
        std::printf("  walled in by unbreakable blocks: %s\n", CellList(layout.walledIn).c_str());
    }
    if (settings.play && pass) {
        for (int seed = 1; seed <= settings.seeds; ++seed) {
            std::fflush(stdout);
            std::FILE* record = nullptr;
            if (seed == 1 && !settings.record.empty() &&
                !(record = std::fopen(settings.record.c_str(), "w"))) {
                std::printf("  cannot write %s\n", settings.record.c_str());
                pass = false;
            }
            const PlayResult r = PlayStage(path, static_cast<std::uint32_t>(seed), settings.budget,
                                           settings.verbose ? stdout : nullptr, record);
            if (record) {
                std::fclose(record);
            }
            if (!r.problem.empty()) {
                std::printf("  seed %d: could not play: %s\n", seed, r.problem.c_str());
                pass = false;
                continue;
            }
            const char* how = r.cleared ? "cleared" : r.gameOver ? "GAME OVER" : "NOT CLEARED (frame budget)";
            std::printf("  seed %d: %s after %d frames, %d %s lost\n", seed, how, r.frames, r.ballsLost,
                        r.ballsLost == 1 ? "ball" : "balls");
            pass = pass && r.cleared;
        }
    }
    std::printf("  %s\n", pass ? "pass" : "FAIL");
    return pass;
}

} // namespace

int main(int argc, char** argv) {
    Settings settings;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--seeds" && i + 1 < argc) {
            if (!ReadCount(argv[++i], 1, settings.seeds)) {
                return Usage();
            }
        } else if (arg == "--budget" && i + 1 < argc) {
            if (!ReadCount(argv[++i], 1, settings.budget)) {
                return Usage();
            }
        } else if (arg == "--record" && i + 1 < argc) {
            settings.record = argv[++i];
        } else if (arg == "--play") {
            settings.openGame = true;
        } else if (arg == "--tune" && i + 1 < argc) {
            settings.tune = argv[++i];
        } else if (arg == "--verbose") {
            settings.verbose = true;
        } else if (arg == "--no-play") {
            settings.play = false;
        } else if (arg.size() > 1 && arg[0] == '-') {
            return Usage();
        } else {
            settings.files.push_back(arg);
        }
    }
    if (settings.files.empty() || (settings.openGame && settings.files.size() != 1) ||
        (!settings.tune.empty() && !settings.openGame)) {
        return Usage();
    }
    bool all = true;
    for (const std::string& file : settings.files) {
        all = CheckFile(file, settings) && all;
    }
    if (all && settings.openGame) {
        OpenStageInGame(settings.files[0], settings.tune);
        return 1;
    }
    return all ? 0 : 1;
}
