// Firing blocks and shots.
#include "game/Shots.h"

#include <cmath>

#include "game/Angles.h"
#include "game/Ball.h"
#include "game/CellGeometry.h"
#include "game/Pools.h"
#include "platform/Random.h"
#include "platform/Sound.h"

namespace {

constexpr double ShooterSpeed = 6;
constexpr double SpiralSpeed = 3;

void FireSingleShot(GameState& state, double x, double y) {
    // Passes once in 60 frames, at counts 59, 119 and so on.
    if (state.FrameCount % 60 != 59) {
        return;
    }
    // The first number is drawn even when the pool is full, so the sequence does not depend on it.
    if (RandomUpTo(9) >= 3 || FirstFreeShot(state) < 0) {
        return;
    }
    // A draw of 5 gives straight down; a draw of 0 gives -5 * pi / 120, which is 7.5 degrees off
    // it.
    const int turn = RandomUpTo(10) - 5;
    // The free slot was checked above, so the result needs no test.
    SpawnShot(state, x, y, turn * Pi / 120 + PiOver2, ShooterSpeed);
    StartSound(state.SndShot, PlayOnce, 1);
}

void FireSpiralVolley(GameState& state, double x, double y) {
    if (state.FrameCount % 10 != 9) {
        return;
    }
    // SpiralStep is shared by all blocks of kind 9, so each one that fires turns the cross for the
    // next. It advances even if the pool has no room.
    state.SpiralStep += 1;
    StartSound(state.SndShot, PlayOnce, 1);
    // One step is 3pi/64, about 8.4 degrees.
    const double theta = state.SpiralStep * Pi * 3 * 0.015625;
    // With too few free slots the later arms of the cross are dropped.
    SpawnShot(state, x, y, theta, SpiralSpeed);
    SpawnShot(state, x, y, theta + PiOver2, SpiralSpeed);
    SpawnShot(state, x, y, theta + Pi, SpiralSpeed);
    SpawnShot(state, x, y, theta + ThreePiOver2, SpiralSpeed);
}

} // namespace

void FireFromBlock(GameState& state, int column, int row) {
    // The kind is read from the grid at each call, so a cell changed to another kind stops firing.
    const int kind = state.BlockGrid[column][row];
    if (kind == 7) {
        FireSingleShot(state, CellCentreX(column), CellCentreY(row));
    } else if (kind == 9) {
        FireSpiralVolley(state, CellCentreX(column), CellCentreY(row));
    }
}

void MoveShots(GameState& state) {
    for (Shot& shot : state.Shots) {
        if (shot.active == 1) {
            shot.x += std::cos(shot.angle) * shot.speed;
            shot.y += std::sin(shot.angle) * shot.speed;
        }
        // The margin of 32 lets a shot leave the 640 x 480 screen entirely before its slot is
        // freed.
        if (shot.x < -32 || shot.x > 672 || shot.y < -32 || shot.y > 512) {
            shot.active = 0;
        }
    }
}

void CheckShotHits(GameState& state) {
    const double coreLeft = state.PaddleX - 4;
    const double coreRight = state.PaddleX + 4;
    // BallMode is read again before each slot, so the search ends once the ball is no longer
    // flying.
    for (int slot = 0; slot < PoolSize && state.BallMode == BallFlying; ++slot) {
        const Shot& shot = state.Shots[slot];
        if (shot.active == 0) {
            continue;
        }
        // Two boxes overlap, with touching edges not counted. With the bar at 320 the core spans
        // 316 to 324: a shot at x 326 reaches 323 and hits, one at 327 only touches 324 and
        // misses.
        if (coreRight > shot.x - 3 && coreLeft < shot.x + 3 && shot.y + 3 > 456 && shot.y - 3 < 464) {
            LoseBall(state);
        }
    }
}
