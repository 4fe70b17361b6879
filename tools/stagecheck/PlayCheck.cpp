// Drives RunGame with the headless backend: the autoplayer's buttons in, the state after each frame out.
#include "stagecheck/PlayCheck.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "game/GameState.h"
#include "game/RulesVersion.h"
#include "game/RunGame.h"
#include "game/StageTable.h"
#include "platform/DataFiles.h"
#include "platform/Input.h"
#include "platform/headless/Headless.h"
#include "recording/DataIdentity.h"
#include "recording/InputScript.h"
#include "recording/RunEnd.h"
#include "stagecheck/AutoPlayer.h"

namespace {

// The state one play shares between its two callbacks. PlayStage fills it in and passes its
// address as `user`; AfterFrame reads each finished frame and sets nextPad and stop, and NextInput
// hands those to the game for the following frame. playStart stays -1 until the play screen is
// first seen, and lastMode starts as BallLost so that a ball not yet in play is not counted as a
// loss.
struct Run {
    AutoPlayer player;
    unsigned int nextPad = 0;
    bool stop = false;
    int budget = 0;
    int playStart = -1;
    std::FILE* log = nullptr;
    std::FILE* record = nullptr;
    InputScript* steps = nullptr; // the recording's, when one is made
    RunEnd end;
    unsigned int recorded = 0;
    BallMode lastMode = BallLost;
    PlayResult result;
};

// Decides nothing itself: it passes on what AfterFrame left in the run. A set stop goes out as
// escape, which is how the play asks the game to end.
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
    // Noted before the early return, so the frames the game still runs after a stop count towards
    // the recording's end frame and end state.
    run.end.Note(state, frame);
    if (run.stop) {
        return;
    }
    if (state.Screen == ScreenPlay) {
        if (run.playStart < 0) {
            run.playStart = frame;
            run.result.started = true;
        }
        // Counted from the first play frame, which is 0, so the time spent on the title screen
        // does not use up the budget.
        run.result.frames = frame - run.playStart;
        // A loss is the change into BallLost, not the mode itself, so a ball that stays lost for
        // 50 frames adds one. Changes under an overlay are not counted, though lastMode still
        // follows them.
        if (state.Overlay == OverlayNone && run.lastMode != BallLost && state.BallMode == BallLost) {
            ++run.result.ballsLost;
            if (run.log) {
                std::fprintf(run.log, "    frame %d: ball lost %s at (%.1f, %.1f), bar at %d\n",
                             run.result.frames, state.Ball.y > 480 ? "below the field" : "to a shot",
                             state.Ball.x, state.Ball.y, state.PaddleX);
            }
        }
        run.lastMode = state.BallMode;
        // The clear and the game over are looked at before the budget, so a stage cleared on the
        // very frame the budget ends still counts as cleared.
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
    // A step is written only when the buttons change, because it holds until the next one. Pads of
    // 0, 0, 4, 4, 0 after frames 1 to 5 give two steps, at frames 4 and 6. The stop is written
    // even with unchanged buttons, or a replay would miss the escape.
    if (run.nextPad != run.recorded || run.stop) {
        if (run.record) {
            WriteStep(run.record, frame + 1, run.nextPad, run.stop);
        }
        if (run.steps) {
            FrameInput held;
            held.padBits = run.nextPad;
            held.escape = run.stop;
            run.steps->steps.push_back({frame + 1, held});
        }
        run.recorded = run.nextPad;
    }
}

} // namespace

PlayResult PlayStage(const std::string& stagePath, const std::string& dataFolder, std::uint32_t seed,
                     int frameBudget, std::FILE* log, std::FILE* record, Recording* recording) {
    namespace fs = std::filesystem;
    std::error_code ec;
    PlayResult failed;
    // Made absolute before the working directory changes, since a relative path would otherwise be
    // looked up inside the data folder.
    const fs::path stage = fs::absolute(stagePath, ec);
    const fs::path home = fs::current_path(ec);
    // The comma enters the folder first and then tests the error that left. The working directory
    // belongs to the whole process, so two plays must not run at once.
    if (ec || (fs::current_path(dataFolder, ec), ec)) {
        failed.problem = "cannot enter " + dataFolder + ": " + ec.message();
        return failed;
    }
    RedirectDataFile(StageTable[0].file, stage.string());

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
    if (recording) {
        *recording = Recording{};
        recording->rules = RulesVersion;
        recording->seed = seed;
        recording->data = IdentifyData(); // Stage1 is the stage file here, as the run reads it
        // AfterFrame appends straight to the caller's recording, which must therefore outlive the
        // game run.
        run.steps = &recording->script;
    }
    SetHeadlessInputSource(NextInput, &run);
    GameRunOptions options;
    options.overrideSeed = true;
    options.seed = seed;
    options.afterFrame = AfterFrame;
    options.user = &run;
    const int status = RunGame(options);
    // The source holds a pointer to the local `run`, so it is taken away before this function
    // returns.
    SetHeadlessInputSource(nullptr, nullptr);
    if (recording) {
        recording->endFrame = run.end.framesDone;
        recording->endState = run.end.State();
    }

    RedirectDataFile(StageTable[0].file, "");
    // Back to the starting folder, so that a caller playing several stages can pass the same
    // relative paths again.
    fs::current_path(home, ec);
    // A problem AfterFrame has already named says more than the exit status, so it is kept.
    if (status != 0 && run.result.problem.empty()) {
        run.result.problem = "the game ended with status " + std::to_string(status);
    }
    return run.result;
}
