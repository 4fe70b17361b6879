// The cost of the heaviest play frame: the play update and the play-screen drawing of 390 blocks,
// 120 shots and 120 effects, with pictures of the game's own sizes. Goal: both together under 0.5 ms.
#include <filesystem>

#include <benchmark/benchmark.h>

#include "../tests/game/support/BusyScene.h"
#include "game/Assets.h"
#include "game/DrawPlayFrame.h"
#include "game/Frame.h"
#include "platform/Draw.h"
#include "platform/audio/AudioCore.h"
#include "platform/core/DrawingCore.h"

namespace {

class PlayFrame : public benchmark::Fixture {
  public:
    void SetUp(benchmark::State& state) override {
        StartDrawingCore();
        SetDrawTarget(DrawTargetBack);
        // The test suite's pictures and sounds: small files, but each the size of the game's own.
        const auto home = std::filesystem::current_path();
        std::filesystem::current_path(std::string(ZEMBRAK_SOURCE_DIR) + "/tests/fixtures/game/root");
        LoadAssets(scene);
        std::filesystem::current_path(home);
        if (scene.ImgBlock[0] < 0 || scene.ImgBullet < 0 || scene.SndHit < 0) {
            state.SkipWithError("the fixture pictures or sounds did not load");
        }
        // Frame 59 is one in which both kinds of shooter fire; the bar sweeps left at full speed.
        MakeBusyScene(scene, 59);
        scene.ButtonsDown.Left = 1;
        scene.ButtonsDown.A = 1;
        scene.HeldLast.A = 1;
    }
    void TearDown(benchmark::State&) override {
        StopAudioCore();
        StopDrawingCore();
    }

  protected:
    // Each iteration works on a fresh copy, since a frame breaks blocks, moves shots and ages effects.
    GameState scene;
    GameState work;
};

BENCHMARK_DEFINE_F(PlayFrame, CopyOfTheSceneAlone)(benchmark::State& state) {
    for (auto _ : state) {
        work = scene;
        benchmark::DoNotOptimize(&work);
        benchmark::ClobberMemory();
    }
}

BENCHMARK_DEFINE_F(PlayFrame, UpdatePlay)(benchmark::State& state) {
    for (auto _ : state) {
        work = scene;
        UpdatePlay(work);
        benchmark::DoNotOptimize(&work);
        benchmark::ClobberMemory();
    }
}

BENCHMARK_DEFINE_F(PlayFrame, DrawPlayFrame)(benchmark::State& state) {
    for (auto _ : state) {
        work = scene;
        ClearTarget();
        DrawPlayFrame(work);
        benchmark::DoNotOptimize(BackBufferPixels()[ScreenWidth * ScreenHeight / 2]);
        benchmark::ClobberMemory();
    }
}

BENCHMARK_DEFINE_F(PlayFrame, UpdateAndDraw)(benchmark::State& state) {
    for (auto _ : state) {
        work = scene;
        ClearTarget();
        UpdatePlay(work);
        DrawPlayFrame(work);
        benchmark::DoNotOptimize(BackBufferPixels()[ScreenWidth * ScreenHeight / 2]);
        benchmark::ClobberMemory();
    }
}

BENCHMARK_REGISTER_F(PlayFrame, CopyOfTheSceneAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK_REGISTER_F(PlayFrame, UpdatePlay)->Unit(benchmark::kMicrosecond);
BENCHMARK_REGISTER_F(PlayFrame, DrawPlayFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_REGISTER_F(PlayFrame, UpdateAndDraw)->Unit(benchmark::kMicrosecond);

} // namespace
