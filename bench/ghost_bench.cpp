// The ghost's cost in each frame of a race: its game stepped one play frame on (quiet, with random
// numbers of its own) and its ball and bar drawn over the frame. Goal: well under 0.1 ms a frame.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "besttimes/Ghost.h"
#include "besttimes/GhostDrawing.h"
#include "game/GameState.h"
#include "game/RulesVersion.h"
#include "platform/Draw.h"
#include "platform/audio/AudioCore.h"
#include "platform/core/DrawingCore.h"
#include "recording/InputScript.h"
#include "stagecheck/PlayCheck.h"

namespace fs = std::filesystem;

namespace {

class Race : public benchmark::Fixture {
  public:
    void SetUp(benchmark::State& state) override {
        StartDrawingCore();
        SetDrawTarget(DrawTargetBack);
        // A stage with both kinds of shooter, cleared by the stage checker's autoplayer: the record.
        char pattern[] = "/tmp/zembrak-ghost-bench-XXXXXX";
        root_ = mkdtemp(pattern);
        fs::copy(std::string(ZEMBRAK_SOURCE_DIR) + "/tests/fixtures/game/root/data", root_ + "/data");
        std::ofstream stage(root_ + "/data/stage1.txt");
        for (int row = 0; row < 15; ++row) {
            stage << (row == 1   ? "00007000000000000000900000"
                      : row == 3 ? "10101010101010101010101010"
                      : row == 5 ? "00000000000020000000000000"
                                 : "00000000000000000000000000")
                  << "\r\n";
        }
        stage.close();
        std::FILE* script = std::tmpfile();
        const PlayResult played = PlayStage(root_ + "/data/stage1.txt", root_, 2, 20000, nullptr, script);
        if (!played.cleared) {
            state.SkipWithError("the autoplayer did not clear the bench's stage");
            return;
        }
        std::rewind(script);
        std::stringstream text;
        for (int c; (c = std::fgetc(script)) != EOF;) {
            text.put(static_cast<char>(c));
        }
        std::fclose(script);
        std::string error;
        ParseInputScript(text, "record", record_.script, error);
        record_.rules = RulesVersion;
        record_.seed = 2;
        record_.endFrame = record_.script.steps.back().frame + 1;
        // The ghost reads its stage file from the working folder, as the game does.
        home_ = fs::current_path();
        fs::current_path(root_);
    }
    void TearDown(benchmark::State&) override {
        fs::current_path(home_);
        fs::remove_all(root_);
        StopAudioCore();
        StopDrawingCore();
    }

  protected:
    // A ghost at its stage's start, in step with a player who has just started.
    void Restart(Ghost& ghost, int& frames) {
        ghost.Load(record_, StartFrame);
        frames = 0;
        ghost.Follow(frames);
    }

    // The autoplayer starts stage 1 in frame 3.
    static constexpr int StartFrame = 3;
    std::string root_;
    fs::path home_;
    Recording record_;
};

BENCHMARK_DEFINE_F(Race, FollowAndDraw)(benchmark::State& state) {
    Ghost ghost;
    int frames = 0;
    Restart(ghost, frames);
    if (!ghost.Shows()) {
        state.SkipWithError("the ghost did not reach its stage");
        return;
    }
    for (auto _ : state) {
        ghost.Follow(++frames);
        if (ghost.Shows()) {
            DrawGhost(ghost.Pose());
        } else {
            state.PauseTiming();
            Restart(ghost, frames);
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(BackBufferPixels()[ScreenWidth * 450]);
        benchmark::ClobberMemory();
    }
}

BENCHMARK_REGISTER_F(Race, FollowAndDraw)->Unit(benchmark::kMicrosecond);

} // namespace
