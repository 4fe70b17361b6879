// Drives RunGame with the headless backend: the autoplayer's buttons in, the state after each frame out.
#include "stagecheck/PlayCheck.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "game/GameState.h"
#include "game/RunGame.h"
#include "platform/Input.h"
#include "platform/headless/Headless.h"
#include "record/InputScript.h"
#include "stagecheck/AutoPlayer.h"

namespace {

struct Run {
    AutoPlayer player;
    unsigned int nextPad = 0;
    bool stop = false;
    int budget = 0;
    int playStart = -1;
    std::FILE* log = nullptr;
    std::FILE* record = nullptr;
    unsigned int recorded = 0;
    BallMode lastMode = BallLost;
    PlayResult result;
};

HeadlessInput NextInput(int, void* user) {
    const Run& run = *static_cast<Run*>(user);
    HeadlessInput input;
    input.padBits = run.nextPad;
    input.escape = run.stop;
    return input;
}

// One line of zembrak-replay's input script: from this frame on, these buttons are held.
void WriteStep(std::FILE* out, int frame, unsigned int pad, bool escape) {
    HeadlessInput held;
    held.padBits = pad;
    held.escape = escape;
    std::fputs(FormatInputStep(frame, held).c_str(), out);
}

void AfterFrame(const GameState& state, int frame, void* user) {
    Run& run = *static_cast<Run*>(user);
    if (run.stop) {
        return;
    }
    if (state.Screen == ScreenPlay) {
        if (run.playStart < 0) {
            run.playStart = frame;
            run.result.started = true;
        }
        run.result.frames = frame - run.playStart;
        if (state.Overlay == OverlayNone && run.lastMode != BallLost && state.BallMode == BallLost) {
            ++run.result.ballsLost;
            if (run.log) {
                std::fprintf(run.log, "    frame %d: ball lost %s at (%.1f, %.1f), bar at %d\n",
                             run.result.frames, state.Ball.y > 480 ? "below the field" : "to a shot",
                             state.Ball.x, state.Ball.y, state.PaddleX);
            }
        }
        run.lastMode = state.BallMode;
        if (state.Overlay == OverlayClear) {
            run.result.cleared = true;
            run.stop = true;
        } else if (state.Overlay == OverlayGameOver) {
            run.result.gameOver = true;
            run.stop = true;
        } else if (run.result.frames >= run.budget) {
            run.stop = true;
        }
    } else if (frame > 100) {
        run.result.problem = "the game never reached the play screen";
        run.stop = true;
    }
    run.nextPad = run.player.Decide(state);
    if (run.record && (run.nextPad != run.recorded || run.stop)) {
        WriteStep(run.record, frame + 1, run.nextPad, run.stop);
        run.recorded = run.nextPad;
    }
}

// The game names each picture, sound and tune it cannot load, and the temporary folder holds none:
// its messages go to a file, shown only when the run fails.
class QuietStderr {
  public:
    explicit QuietStderr(const std::string& path) {
        std::fflush(stderr);
        saved_ = dup(2);
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (saved_ >= 0 && fd >= 0) {
            dup2(fd, 2);
        }
        if (fd >= 0) {
            close(fd);
        }
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, 2);
            close(saved_);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved_ = -1;
};

std::string ReadText(const std::filesystem::path& path) {
    std::string text;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
            text.append(buffer, n);
        }
        std::fclose(f);
    }
    return text;
}

} // namespace

PlayResult PlayStage(const std::string& stagePath, std::uint32_t seed, int frameBudget, std::FILE* log,
                     std::FILE* record) {
    namespace fs = std::filesystem;
    std::error_code ec;
    char pattern[] = "/tmp/zembrak-stagecheck-XXXXXX";
    PlayResult failed;
    if (!mkdtemp(pattern)) {
        failed.problem = "cannot make a temporary folder";
        return failed;
    }
    const fs::path root = pattern;
    fs::create_directories(root / "data", ec);
    fs::copy_file(stagePath, root / "data" / "stage1.txt", ec);
    const fs::path home = fs::current_path();
    if (ec || (fs::current_path(root, ec), ec)) {
        failed.problem = "cannot prepare " + root.string() + ": " + ec.message();
        fs::remove_all(root, ec);
        return failed;
    }

    // The seed also varies the autoplayer's ties, so each seed plays a game of its own even where no
    // random shot decides anything.
    Run run;
    run.player = AutoPlayer(static_cast<int>(seed % 3));
    run.budget = frameBudget;
    run.log = log;
    run.record = record;
    if (record) {
        std::fprintf(record, "# zembrak-stagecheck autoplayer, seed %u, %s played as Stage1\n", seed,
                     stagePath.c_str());
    }
    SetHeadlessInputSource(NextInput, &run);
    GameRunOptions options;
    options.overrideSeed = true;
    options.seed = seed;
    options.afterFrame = AfterFrame;
    options.user = &run;
    int status = 0;
    {
        QuietStderr quiet((root / "messages.txt").string());
        status = RunGame(options);
    }
    SetHeadlessInputSource(nullptr, nullptr);
    const std::string messages = ReadText(root / "messages.txt");

    fs::current_path(home, ec);
    fs::remove_all(root, ec);
    if (status != 0 && run.result.problem.empty()) {
        run.result.problem = "the game ended with status " + std::to_string(status) + "\n" + messages;
    }
    return run.result;
}
