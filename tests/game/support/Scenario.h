// The base of the scenario tests: a fresh data root and the game driven in it.
#pragma once

#include <cstdint>
#include <memory>

#include <gtest/gtest.h>

#include "game/support/DataRoot.h"
#include "game/support/GameDriver.h"

// One kind 1 block in the top-left corner, out of the ball's way: the stage never clears by itself.
inline StageRows QuietStage() {
    return StageWith({{0, 0, 1}});
}

class ScenarioTest : public ::testing::Test {
  protected:
    // Starts the game on the title screen, with `stage` as stage 1.
    void Launch(const StageRows& stage = QuietStage(), std::uint32_t seed = 1) {
        root.WriteStage(1, stage);
        game = std::make_unique<GameDriver>(root.Path(), seed);
        ASSERT_EQ(game->Start(), 0);
    }
    // As Launch, then stage 1 is started; the last frame run is the one it started in.
    void PlayStage(const StageRows& stage = QuietStage(), std::uint32_t seed = 1) {
        Launch(stage, seed);
        game->EnterStage(1);
    }
    // The ball flying from (x, y) with this heading and speed, as if launched earlier.
    void FlyBall(double x, double y, double angle, double speed) {
        GameState& s = game->State();
        s.Ball = Ball{x, y, angle, speed};
        s.BallMode = BallFlying;
    }

    TempDataRoot root;
    std::unique_ptr<GameDriver> game;
};
